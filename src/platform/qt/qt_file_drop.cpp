#include "platform/qt/qt_file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace fg {

namespace {

std::vector<std::filesystem::path> local_files(const QMimeData* mime) {
    std::vector<std::filesystem::path> out;
    if (!mime || !mime->hasUrls()) return out;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) out.emplace_back(url.toLocalFile().toStdString());
    return out;
}

class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* widget, FileDropHandler handler) : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!local_files(drag->mimeData()).empty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const auto files = local_files(drop->mimeData());
            if (files.empty()) return false;
            drop->acceptProposedAction();
            const QPoint p = drop->position().toPoint();
            handler_(files, ScreenPoint{p.x(), p.y()});
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FileDropHandler handler_;
};

}  // namespace

void qt_accept_file_drops(QWidget* widget, FileDropHandler handler) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(new FileDropFilter(widget, std::move(handler)));
}

}  // namespace fg
