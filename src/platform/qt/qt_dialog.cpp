#include "platform/qt/qt_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/dialog_rules.h"
#include "platform/qt/qt_scroll_action.h"

namespace fg {
namespace {

QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string stdstr(const QString& s) { return s.toStdString(); }

bool is_items_kind(ControlKind kind) { return kind == ControlKind::ComboBox || kind == ControlKind::ListBox; }
bool is_scroll_kind(ControlKind kind) { return kind == ControlKind::HScrollBar || kind == ControlKind::VScrollBar; }
bool can_take_focus(ControlKind kind) {
    return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::Frame &&
           kind != ControlKind::Meter;
}

// A label's text without mnemonic markers: "&&" is a literal ampersand, a
// single "&" only marks the next letter (a label has no buddy to jump to).
QString label_text(std::string_view text) {
    QString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += QChar::fromLatin1(text[i]);
    }
    return out;
}

// The average character width and the height of the font, measured as
// Windows measures a dialog font.
DialogBaseUnits font_base_units(const QFont& font) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, (w / 26 + 1) / 2), std::max(1, fm.height())};
}

QFont dialog_font(const DialogFont& f) {
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(qstr(f.face))) font.setFamily(qstr(f.face));
    if (f.point_size > 0) font.setPointSize(f.point_size);
    return font;
}

int items_count_of(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->count();
    if (const auto* list = qobject_cast<const QListWidget*>(w)) return list->count();
    return 0;
}

// Selects index without telling anyone, as selecting from code must.
void items_select_quietly(QWidget* w, int index) {
    const QSignalBlocker block(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(index);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->setCurrentRow(index);
        if (index < 0) list->clearSelection();
    }
}

int items_current(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentIndex();
    if (const auto* list = qobject_cast<const QListWidget*>(w)) return list->currentRow();
    return -1;
}

}  // namespace

// The QDialog itself: hands Enter, Escape and the title bar's close button
// to the dialog's rules instead of Qt's.
class QtDialog::Window final : public QDialog {
public:
    Window(QtDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}

    void finish(int result) {
        finishing_ = true;
        QDialog::done(result);
    }

    // Focus changes of the controls, for SetFocus and KillFocus.
    std::function<void(QObject*)> focus_in;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && !qobject_cast<QPlainTextEdit*>(focusWidget())) {
            owner_.key_enter();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            owner_.key_escape();
            return;
        }
        QDialog::keyPressEvent(e);
    }

    // Every way Qt would end the dialog by itself (reject, the close
    // button) comes here: it is Cancel, and the handler decides.
    void done(int result) override {
        if (finishing_) {
            QDialog::done(result);
            return;
        }
        owner_.key_escape();
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && focus_in) focus_in(watched);
        // A dialog's scroll bar reports arrows, pages and the thumb; the
        // wheel would move it behind the program's back.
        if (e->type() == QEvent::Wheel && qobject_cast<QScrollBar*>(watched)) return true;
        return QDialog::eventFilter(watched, e);
    }

private:
    QtDialog& owner_;
    bool finishing_ = false;
};

namespace {

// A rectangle the program paints: the dialog paints the frame's canvas
// into it, or an empty sunken panel while there is no canvas.
class FrameWidget final : public QWidget {
public:
    FrameWidget(QtDialog& owner, int id, QWidget* parent) : QWidget(parent), owner_(owner), id_(id) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_.paint_frame(id_, painter);
    }

private:
    QtDialog& owner_;
    int id_;
};

}  // namespace

QtDialog::QtDialog(const DialogTemplate& dialog, DialogHandler& handler, const QtDialogOptions& options)
    : template_(dialog), handler_(handler), options_(options) {
    window_ = new Window(*this, options_.parent);
    build();
}

QtDialog::~QtDialog() { delete window_.data(); }

QDialog& QtDialog::window() { return *window_; }

QWidget* QtDialog::control_widget(int id) const {
    const Control* c = find(id);
    return c ? c->widget : nullptr;
}

QtDialog::Control* QtDialog::find(int id) {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

const QtDialog::Control* QtDialog::find(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

void QtDialog::build() {
    const QFont font = dialog_font(template_.font);
    base_ = font_base_units(font);
    window_->setFont(font);
    window_->setWindowTitle(qstr(template_.caption));
    const ScreenRect size = dialog_rect_to_pixels({0, 0, template_.rect.width, template_.rect.height}, base_);
    window_->setFixedSize(rect_width(size), rect_height(size));
    window_->focus_in = [this](QObject* watched) {
        for (const auto& [id, c] : controls_)
            if (c.widget == watched) {
                if (id != focus_) user_action([&, id = id] { change_focus(id); });
                return;
            }
    };

    std::vector<QWidget*> group_boxes;
    for (const ControlTemplate& t : template_.controls) {
        Control c;
        c.tmpl = &t;
        c.text = t.text;
        c.limit = t.text_limit;
        c.enabled = !(t.flags & kControlDisabled);
        c.visible = !(t.flags & kControlHidden);
        QWidget* w = build_control(c);
        c.widget = w;
        const ScreenRect px = dialog_rect_to_pixels(t.rect, base_);
        // A combo box's template height includes its drop-down list, as in
        // a Windows template; the closed box is as high as the style makes it.
        const int height = t.kind == ControlKind::ComboBox ? std::min(rect_height(px), w->sizeHint().height())
                                                            : rect_height(px);
        w->setGeometry(px.left, px.top, rect_width(px), height);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        if (!can_take_focus(t.kind))
            w->setFocusPolicy(Qt::NoFocus);
        else
            w->setFocusPolicy((t.flags & kControlTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        if (t.kind == ControlKind::GroupBox) group_boxes.push_back(w);
        if (t.id == -1) continue;  // unnumbered labels cannot be addressed
        if (can_take_focus(t.kind)) w->installEventFilter(window_);
        if (!focus_ && (t.flags & kControlTabStop) && c.enabled && c.visible && can_take_focus(t.kind)) focus_ = t.id;
        if (t.kind == ControlKind::Frame) {
            c.paint_pending = true;
            if (options_.frame_canvas) c.canvas = options_.frame_canvas(rect_width(px), rect_height(px));
        }
        controls_.emplace(t.id, std::move(c));
    }
    // Group boxes are siblings of what they surround; keep them behind it.
    for (QWidget* g : group_boxes) g->lower();
}

QWidget* QtDialog::build_control(Control& c) {
    const ControlTemplate& t = *c.tmpl;
    const int id = t.id;
    QWidget* parent = window_;
    switch (t.kind) {
        case ControlKind::Static: {
            // A static text takes no clicks (as a Windows static without
            // SS_NOTIFY): a label over a button lets the click reach it.
            auto* label = new QLabel(label_text(t.text), parent);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            return label;
        }
        case ControlKind::Edit: {
            if (t.flags & kControlMultiLine) {
                auto* edit = new QPlainTextEdit(parent);
                c.last_text = c.limit > 0 ? t.text.substr(0, static_cast<std::size_t>(c.limit)) : t.text;
                edit->setPlainText(qstr(c.last_text));
                edit->setReadOnly((t.flags & kControlReadOnly) != 0);
                QObject::connect(edit, &QPlainTextEdit::textChanged, window_, [this, id, edit] {
                    Control* cc = find(id);
                    const std::string now = stdstr(edit->toPlainText());
                    if (cc->limit > 0 && now.size() > static_cast<std::size_t>(cc->limit)) {
                        const QSignalBlocker block(edit);  // refuse what goes past the limit
                        edit->setPlainText(qstr(cc->last_text));
                        edit->moveCursor(QTextCursor::End);
                        return;
                    }
                    cc->last_text = now;
                    user_action([&] { command(id, Notify::Changed); });
                });
                return edit;
            }
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(c.limit > 0 ? c.limit : 32767);
            edit->setText(qstr(t.text));
            edit->setReadOnly((t.flags & kControlReadOnly) != 0);
            if (t.flags & kControlNumberOnly)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            // Only the user's edits come through here; set_text notifies itself.
            QObject::connect(edit, &QLineEdit::textEdited, window_,
                             [this, id] { user_action([&] { command(id, Notify::Changed); }); });
            return edit;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(qstr(t.text), parent);
            radio->setAutoExclusive(false);  // groups follow the template, not the parent widget
            QObject::connect(radio, &QAbstractButton::clicked, window_, [this, id] {
                user_action([&] {
                    dialog_radio_clicked(*this, id);
                    command(id, Notify::Clicked);
                });
            });
            return radio;
        }
        case ControlKind::CheckBox: {
            auto* check = new QCheckBox(qstr(t.text), parent);
            QObject::connect(check, &QAbstractButton::clicked, window_,
                             [this, id] { user_action([&] { command(id, Notify::Clicked); }); });
            return check;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);  // Enter goes through the dialog's own rule
            button->setDefault(t.kind == ControlKind::DefaultPushButton);
            QPixmap picture;
            if (t.kind == ControlKind::BitmapButton && options_.bitmap) picture = options_.bitmap(t.text);
            if (!picture.isNull()) {
                button->setIcon(QIcon(picture));
                const ScreenRect px = dialog_rect_to_pixels(t.rect, base_);
                button->setIconSize(QSize(rect_width(px) - 4, rect_height(px) - 4));
            } else {
                button->setText(qstr(t.text));
            }
            QObject::connect(button, &QAbstractButton::clicked, window_,
                             [this, id] { user_action([&] { command(id, Notify::Clicked); }); });
            return button;
        }
        case ControlKind::GroupBox: return new QGroupBox(qstr(t.text), parent);
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            QObject::connect(combo, &QComboBox::currentIndexChanged, window_,
                             [this, id] { user_action([&] { command(id, Notify::SelectionChanged); }); });
            return combo;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            QObject::connect(list, &QListWidget::currentRowChanged, window_,
                             [this, id] { user_action([&] { command(id, Notify::SelectionChanged); }); });
            QObject::connect(list, &QListWidget::itemDoubleClicked, window_,
                             [this, id] { user_action([&] { command(id, Notify::DoubleClicked); }); });
            return list;
        }
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto* bar = new QScrollBar(t.kind == ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
            bar->setRange(0, 100);
            bar->setValue(0);
            QObject::connect(bar, &QAbstractSlider::actionTriggered, window_,
                             [this, id](int action) { scroll_action(id, action); });
            QObject::connect(bar, &QAbstractSlider::sliderReleased, window_, [this, id] { scroll_released(id); });
            return bar;
        }
        case ControlKind::Frame: return new FrameWidget(*this, id, parent);
        case ControlKind::Meter: {
            auto* meter = new QProgressBar(parent);
            meter->setTextVisible(true);
            meter->setFormat(QStringLiteral("%p%"));
            meter->setAlignment(Qt::AlignCenter);
            c.widget = meter;
            meter_show(c);
            return meter;
        }
    }
    return new QWidget(parent);
}

void QtDialog::start() {
    user_action([&] { handler_.on_init(*this); });
    if (const Control* c = find(focus_); c && !ended_ && !closed_) c->widget->setFocus();
}

void QtDialog::user_action(const std::function<void()>& action) {
    if (depth_ == 0 && (ended_ || closed_)) return;  // nothing reaches a dialog that is going away
    ++depth_;
    action();
    --depth_;
    if (depth_ == 0) settle();
}

void QtDialog::command(int id, Notify notify) { dialog_send_command(*this, handler_, id, notify); }

void QtDialog::change_focus(int id) {
    if (id == focus_) return;
    const int old = focus_;
    focus_ = id;
    if (const Control* c = find(old); c && control_notifies_focus(c->tmpl->kind)) command(old, Notify::KillFocus);
    if (const Control* c = find(id); c && control_notifies_focus(c->tmpl->kind)) command(id, Notify::SetFocus);
}

void QtDialog::settle() {
    if (!ended_ && !closed_) {
        // The handler may have drawn into frame canvases: show them.
        for (auto& [id, c] : controls_)
            if (c.tmpl->kind == ControlKind::Frame) c.widget->update();
    }
    if ((ended_ || closed_) && !close_notified_) {
        close_notified_ = true;
        if (window_ && ended_)
            window_->finish(result_);
        else if (window_)
            window_->hide();
        handler_.on_close(*this);
    }
}

void QtDialog::key_enter() {
    if (ended_ || closed_) return;
    if (const int button = dialog_enter_button(*this)) user_action([&] { command(button, Notify::Clicked); });
}

void QtDialog::key_escape() {
    if (ended_ || closed_) return;
    if (const int button = dialog_escape_button(*this)) user_action([&] { command(button, Notify::Clicked); });
}

void QtDialog::scroll_action(int id, int qt_action) {
    Control* c = find(id);
    auto* bar = static_cast<QScrollBar*>(c->widget);
    if (qt_action == QAbstractSlider::SliderMove) {
        // The thumb follows the mouse while it is dragged, as it always has.
        const int pos = bar->sliderPosition();
        user_action([&] { handler_.on_scroll(*this, id, ScrollAction::ThumbTrack, pos); });
        return;
    }
    const std::optional<ScrollAction> mapped = qt_scroll_action(qt_action);
    if (!mapped) return;
    const ScrollAction action = *mapped;
    // Qt has already moved the bar; the program decides where it goes.
    bar->setSliderPosition(c->scroll_pos);
    const int pos = c->scroll_pos;
    user_action([&] { handler_.on_scroll(*this, id, action, pos); });
}

void QtDialog::scroll_released(int id) {
    Control* c = find(id);
    auto* bar = static_cast<QScrollBar*>(c->widget);
    const int pos = bar->sliderPosition();
    user_action([&] { handler_.on_scroll(*this, id, ScrollAction::ThumbPosition, pos); });
    const QSignalBlocker block(bar);
    bar->setValue(find(id)->scroll_pos);
}

// --- Dialog ---

std::string QtDialog::text(int id) const {
    const Control* c = find(id);
    if (!c) return {};
    if (const auto* edit = qobject_cast<const QLineEdit*>(c->widget)) return stdstr(edit->text());
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(c->widget)) return stdstr(edit->toPlainText());
    if (is_items_kind(c->tmpl->kind)) {
        const int sel = items_current(c->widget);
        return sel >= 0 ? item_text(id, sel) : std::string();
    }
    return c->text;
}

void QtDialog::set_text(int id, std::string_view text) {
    Control* c = find(id);
    if (!c || is_items_kind(c->tmpl->kind)) return;
    c->text = std::string(text);
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        {
            const QSignalBlocker block(edit);
            edit->setText(qstr(text));  // cut to the limit by the widget
        }
        command(id, Notify::Changed);  // as setting a window's text always has
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(c->widget)) {
        c->last_text = c->limit > 0 && text.size() > static_cast<std::size_t>(c->limit)
                           ? std::string(text.substr(0, static_cast<std::size_t>(c->limit)))
                           : std::string(text);
        {
            const QSignalBlocker block(edit);
            edit->setPlainText(qstr(c->last_text));
        }
        command(id, Notify::Changed);
        return;
    }
    switch (c->tmpl->kind) {
        case ControlKind::Static: static_cast<QLabel*>(c->widget)->setText(label_text(text)); break;
        case ControlKind::GroupBox: static_cast<QGroupBox*>(c->widget)->setTitle(qstr(text)); break;
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton:
            if (static_cast<QAbstractButton*>(c->widget)->icon().isNull())
                static_cast<QAbstractButton*>(c->widget)->setText(qstr(text));
            break;
        default: break;
    }
}

void QtDialog::set_text_limit(int id, int limit) {
    Control* c = find(id);
    if (!c || c->tmpl->kind != ControlKind::Edit) return;
    c->limit = std::max(limit, 0);
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        const QSignalBlocker block(edit);
        edit->setMaxLength(c->limit > 0 ? c->limit : 32767);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c->widget);
               plain && c->limit > 0 && c->last_text.size() > static_cast<std::size_t>(c->limit)) {
        c->last_text.resize(static_cast<std::size_t>(c->limit));
        const QSignalBlocker block(plain);
        plain->setPlainText(qstr(c->last_text));
    }
}

int QtDialog::text_limit(int id) const {
    const Control* c = find(id);
    return c && c->tmpl->kind == ControlKind::Edit ? c->limit : 0;
}

bool QtDialog::is_checked(int id) const {
    const Control* c = find(id);
    if (!c || (c->tmpl->kind != ControlKind::RadioButton && c->tmpl->kind != ControlKind::CheckBox)) return false;
    return static_cast<const QAbstractButton*>(c->widget)->isChecked();
}

void QtDialog::set_checked(int id, bool checked) {
    Control* c = find(id);
    if (!c || (c->tmpl->kind != ControlKind::RadioButton && c->tmpl->kind != ControlKind::CheckBox)) return;
    static_cast<QAbstractButton*>(c->widget)->setChecked(checked);
}

void QtDialog::check_radio_button(int first, int last, int id) {
    for (auto& [cid, c] : controls_)
        if (cid >= first && cid <= last) set_checked(cid, cid == id);
}

bool QtDialog::is_enabled(int id) const {
    const Control* c = find(id);
    return c && c->enabled;
}

void QtDialog::set_enabled(int id, bool enabled) {
    if (Control* c = find(id)) {
        c->enabled = enabled;
        c->widget->setEnabled(enabled);
    }
}

bool QtDialog::is_visible(int id) const {
    const Control* c = find(id);
    return c && c->visible;
}

void QtDialog::set_visible(int id, bool visible) {
    if (Control* c = find(id)) {
        c->visible = visible;
        c->widget->setVisible(visible);
    }
}

void QtDialog::set_focus(int id) {
    Control* c = find(id);
    if (!c || !can_take_focus(c->tmpl->kind)) return;
    change_focus(id);
    c->widget->setFocus();  // its focus-in event finds the focus already moved
}

void QtDialog::items_clear(int id) {
    Control* c = find(id);
    if (!c || !is_items_kind(c->tmpl->kind)) return;
    const QSignalBlocker block(c->widget);
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) combo->clear();
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) list->clear();
    items_select_quietly(c->widget, -1);
}

int QtDialog::items_add(int id, std::string_view text) {
    Control* c = find(id);
    if (!c || !is_items_kind(c->tmpl->kind)) return -1;
    const int at = (c->tmpl->flags & kControlSorted) ? items_sorted_position(*this, id, text) : items_count(id);
    return items_insert(id, at, text);
}

int QtDialog::items_insert(int id, int index, std::string_view text) {
    Control* c = find(id);
    if (!c || !is_items_kind(c->tmpl->kind)) return -1;
    const int count = items_count_of(c->widget);
    if (index == -1) index = count;
    if (index < 0 || index > count) return -1;
    int selection = items_current(c->widget);
    if (selection >= index) ++selection;
    {
        const QSignalBlocker block(c->widget);
        if (auto* combo = qobject_cast<QComboBox*>(c->widget)) combo->insertItem(index, qstr(text));
        if (auto* list = qobject_cast<QListWidget*>(c->widget)) list->insertItem(index, qstr(text));
    }
    // Qt selects the first item of an empty combo box; the list keeps its own.
    items_select_quietly(c->widget, selection);
    return index;
}

int QtDialog::items_delete(int id, int index) {
    Control* c = find(id);
    if (!c || !is_items_kind(c->tmpl->kind) || index < 0 || index >= items_count_of(c->widget)) return -1;
    const int selection = items_selection_after_delete(items_current(c->widget), index);
    {
        const QSignalBlocker block(c->widget);
        if (auto* combo = qobject_cast<QComboBox*>(c->widget)) combo->removeItem(index);
        if (auto* list = qobject_cast<QListWidget*>(c->widget)) delete list->takeItem(index);
    }
    items_select_quietly(c->widget, selection);
    return items_count_of(c->widget);
}

int QtDialog::items_count(int id) const {
    const Control* c = find(id);
    return c ? items_count_of(c->widget) : 0;
}

std::string QtDialog::item_text(int id, int index) const {
    const Control* c = find(id);
    if (!c || index < 0 || index >= items_count_of(c->widget)) return {};
    if (const auto* combo = qobject_cast<const QComboBox*>(c->widget)) return stdstr(combo->itemText(index));
    if (const auto* list = qobject_cast<const QListWidget*>(c->widget)) return stdstr(list->item(index)->text());
    return {};
}

int QtDialog::items_selection(int id) const {
    const Control* c = find(id);
    return c && is_items_kind(c->tmpl->kind) ? items_current(c->widget) : -1;
}

bool QtDialog::items_select(int id, int index) {
    Control* c = find(id);
    if (!c || !is_items_kind(c->tmpl->kind) || index < -1 || index >= items_count_of(c->widget)) return false;
    items_select_quietly(c->widget, index);
    return true;
}

int QtDialog::items_find(int id, int start, std::string_view prefix) const {
    const Control* c = find(id);
    return c && is_items_kind(c->tmpl->kind) ? items_find_prefix(*this, id, start, prefix) : -1;
}

void QtDialog::set_scroll_range(int id, int min, int max) {
    Control* c = find(id);
    if (!c || !is_scroll_kind(c->tmpl->kind)) return;
    auto* bar = static_cast<QScrollBar*>(c->widget);
    const QSignalBlocker block(bar);
    bar->setRange(std::min(min, max), std::max(min, max));
    c->scroll_pos = bar->value();  // Qt brings the position into the range
}

int QtDialog::scroll_min(int id) const {
    const Control* c = find(id);
    return c && is_scroll_kind(c->tmpl->kind) ? static_cast<const QScrollBar*>(c->widget)->minimum() : 0;
}

int QtDialog::scroll_max(int id) const {
    const Control* c = find(id);
    return c && is_scroll_kind(c->tmpl->kind) ? static_cast<const QScrollBar*>(c->widget)->maximum() : 0;
}

void QtDialog::set_scroll_pos(int id, int pos) {
    Control* c = find(id);
    if (!c || !is_scroll_kind(c->tmpl->kind)) return;
    auto* bar = static_cast<QScrollBar*>(c->widget);
    const QSignalBlocker block(bar);
    bar->setValue(pos);
    c->scroll_pos = bar->value();
}

int QtDialog::scroll_pos(int id) const {
    const Control* c = find(id);
    return c && is_scroll_kind(c->tmpl->kind) ? c->scroll_pos : 0;
}

void QtDialog::meter_show(Control& c) {
    auto* meter = static_cast<QProgressBar*>(c.widget);
    if (c.meter_range > 0) {
        meter->setRange(0, c.meter_range);
        meter->setValue(std::clamp(c.meter_position, 0, c.meter_range));
    } else {
        meter->setRange(0, 1);  // Qt would show a busy bar for an empty range; the meter shows 0%
        meter->setValue(0);
    }
}

void QtDialog::set_meter_range(int id, int range) {
    Control* c = find(id);
    if (!c || c->tmpl->kind != ControlKind::Meter) return;
    c->meter_range = range;
    meter_show(*c);
}

void QtDialog::set_meter_position(int id, int position) {
    Control* c = find(id);
    if (!c || c->tmpl->kind != ControlKind::Meter) return;
    c->meter_position = position;
    meter_show(*c);
}

int QtDialog::meter_range(int id) const {
    const Control* c = find(id);
    return c && c->tmpl->kind == ControlKind::Meter ? c->meter_range : 0;
}

int QtDialog::meter_position(int id) const {
    const Control* c = find(id);
    return c && c->tmpl->kind == ControlKind::Meter ? c->meter_position : 0;
}

std::string QtDialog::caption() const { return stdstr(window_->windowTitle()); }

void QtDialog::set_caption(std::string_view caption) { window_->setWindowTitle(qstr(caption)); }

void QtDialog::set_window_enabled(bool enabled) { window_->setEnabled(enabled); }

bool QtDialog::window_enabled() const { return window_->isEnabled(); }

void QtDialog::end(int result) {
    if (ended_) return;
    ended_ = true;
    result_ = result;
    if (depth_ == 0) settle();
}

void QtDialog::close() {
    closed_ = true;
    if (depth_ == 0) settle();
}

DialogRect QtDialog::control_rect(int id) const {
    const Control* c = find(id);
    return c ? c->tmpl->rect : DialogRect{};
}

Canvas* QtDialog::frame_canvas(int id) {
    Control* c = find(id);
    return c && c->tmpl->kind == ControlKind::Frame ? c->canvas.get() : nullptr;
}

void QtDialog::invalidate_frame(int id) {
    Control* c = find(id);
    if (!c || c->tmpl->kind != ControlKind::Frame) return;
    c->paint_pending = true;
    c->widget->update();
}

void QtDialog::paint_frame(int id, QPainter& painter) {
    Control* c = find(id);
    if (!c) return;
    if (!c->canvas || !options_.frame_present) {
        const QRect r = c->widget->rect();
        painter.fillRect(r, c->widget->palette().window());
        painter.setPen(c->widget->palette().color(QPalette::Dark));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    if (c->paint_pending && !ended_ && !closed_) {
        c->paint_pending = false;
        // Not through user_action: settling would ask for this paint again.
        ++depth_;
        handler_.on_frame_paint(*this, id, *c->canvas);
        --depth_;
    }
    options_.frame_present(*c->canvas, painter);
}

}  // namespace fg

namespace fg {

Bitmap QtDialog::snapshot() {
    const QImage image = window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    Bitmap b = bitmap_make(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            b.pixels[std::size_t(y) * std::size_t(b.width) + std::size_t(x)] =
                rgb_pack(static_cast<std::uint8_t>(qRed(row[x])), static_cast<std::uint8_t>(qGreen(row[x])),
                         static_cast<std::uint8_t>(qBlue(row[x])));
    }
    return b;
}

}  // namespace fg
