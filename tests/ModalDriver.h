#pragma once

// Drives the program's real modal dialogs from a test: a timer waits for a modal window of the
// wanted kind and then acts on it, the way a person would answer it.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>

#include <functional>

namespace modal {

inline const QString kDriverName = QStringLiteral("modal-driver");

template <typename Dialog> void WhenShown(std::function<void(Dialog*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(kDriverName);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Stops every driver still waiting, so that none answers a later test's dialog.
inline void StopWaiting() {
    for (QTimer* timer : qApp->findChildren<QTimer*>(kDriverName, Qt::FindDirectChildrenOnly)) {
        timer->stop();
        delete timer;
    }
}

// Types the names into the chooser, in that order, and confirms them.
inline void ChooseFiles(QFileDialog* dialog, const QString& folder, const QStringList& names) {
    dialog->setDirectory(folder);
    QStringList quoted;
    for (const QString& name : names) {
        quoted << '"' + name + '"';
    }
    // Typed into the name box as a whole; with its signals held back the chooser does not try to
    // complete and select every name, which takes minutes for a few thousand of them.
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QSignalBlocker quiet(nameEdit);
    nameEdit->setText(quoted.join(' '));
    // Through QDialog: the chooser's own accept() is not public, but it is the one that runs.
    static_cast<QDialog*>(dialog)->accept();
}

struct ShownMessage {
    int count = 0;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
};

// Reads every message box that comes up, then closes it with OK.
inline void RecordMessages(ShownMessage* shown) {
    WhenShown<QMessageBox>([shown](QMessageBox* box) {
        ++shown->count;
        shown->caption = box->windowTitle();
        shown->text = box->text();
        shown->icon = box->icon();
        shown->buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace modal
