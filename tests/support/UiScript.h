#pragma once
// The test script behind the platform/ui seams: tests queue answers for message boxes and file
// dialogs and actions for modal windows, then read everything that was shown. Installed for
// the lifetime of the object; nothing ever blocks in a real modal loop.
#include "support/TextoLegivel.h"
#include "platform/core/ProcessStart.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <QWidget>
#include <gtest/gtest.h>

class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // ---- answers, used in order; without one a box answers its first button, a file
    //      dialog is cancelled and a modal window is closed as it was shown
    void answer(int button);                                    // ui::vbYes, ui::vbNo ...
    void answerWith(std::function<int(const ui::Message&)> f);  // decides from the message
    void answerFile(const QString& path);                       // empty = cancelled
    void onModal(std::function<void(QWidget&)> action);
    // Standing answers, used once the queued ones are spent (null restores the defaults above).
    void answerAlways(std::function<int(const ui::Message&)> f) { answerAlways_ = std::move(f); }
    void answerFileAlways(std::function<QString(const ui::FileDialogRequest&)> f) { fileAlways_ = std::move(f); }
    void onEveryModal(std::function<void(QWidget&)> action) { modalAlways_ = std::move(action); }

    // ---- what was shown
    const QList<ui::Message>& messages() const { return messages_; }
    QStringList texts() const;                  // the texts, in order
    ui::Message last() const;                   // the last message (empty when none)
    const QList<ui::FileDialogRequest>& fileRequests() const { return files_; }
    const QStringList& modals() const { return modals_; }   // objectNames of modal windows
    // Outside programs the windows asked to start: recorded, never run.
    const QList<process::Request>& starts() const { return starts_; }
    int pendingAnswers() const { return int(answers_.size()); }
    int pendingModals() const { return int(modalActions_.size()); }
    void clear();   // forgets what was shown (queued answers stay)

private:
    QList<std::function<int(const ui::Message&)>> answers_;
    QList<QString> fileAnswers_;
    QList<std::function<void(QWidget&)>> modalActions_;
    std::function<int(const ui::Message&)> answerAlways_;
    std::function<QString(const ui::FileDialogRequest&)> fileAlways_;
    std::function<void(QWidget&)> modalAlways_;
    QList<ui::Message> messages_;
    QList<ui::FileDialogRequest> files_;
    QStringList modals_;
    QList<process::Request> starts_;
};


// Finds a named control of a window, failing the test when it is missing.
template <class T>
T* control(QWidget& w, const QString& name);

// Clicks a named button (QAbstractButton) of a window; fails the test when it is missing or
// disabled.
void click(QWidget& w, const QString& name);
// Types a text into a named QLineEdit (replacing what it held).
void type(QWidget& w, const QString& name, const QString& text);

template <class T>
T* control(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control " << name.toStdString() << " in " << w.objectName().toStdString();
    return c;
}
