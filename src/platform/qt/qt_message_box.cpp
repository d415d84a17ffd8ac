#include "platform/qt/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace fg {

namespace {

QMessageBox::Icon icon_of(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttons_of(MessageButtons b) {
    switch (b) {
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

}  // namespace

MessageAnswer QtMessageService::message_show(const MessageRequest& request) {
    QMessageBox box(icon_of(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), buttons_of(request.buttons), owner_);
    box.setWindowModality(Qt::ApplicationModal);
    if (request.system_modal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Escape answers Cancel where there is one, otherwise No or OK, as Windows does.
    switch (box.exec()) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: break;
    }
    if (request.buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return MessageAnswer::Ok;
}

void QtMessageService::beep() { QApplication::beep(); }

}  // namespace fg
