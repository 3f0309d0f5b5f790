/*
 * Installs handlers behind the process, message, file-dialog and modal seams; each records its
 * request before anything replies to it. Dialogs and modals take the queued reply first, then the
 * standing one, then a default. The handlers capture this object, so it must outlive any window
 * that can still reach them.
 */
#include "UiScript.h"
#include "platform/ui/Modal.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace {
int primeiroBotao(const ui::Message& m) {
    switch (m.buttons) {
        case ui::vbOKCancel: return ui::vbOK;
        case ui::vbAbortRetryIgnore: return ui::vbAbort;
        case ui::vbYesNoCancel:
        case ui::vbYesNo: return ui::vbYes;
        case ui::vbRetryCancel: return ui::vbRetry;
        default: return ui::vbOK;
    }
}
}  // namespace

UiScript::UiScript() {
    process::setStarter([this](const process::Request& r) {
        starts_ << r;
        return process::Outcome{true, {}};
    });
    ui::setMessageHandler([this](const ui::Message& m) {
        messages_ << m;
        if (answers_.isEmpty()) return answerAlways_ ? answerAlways_(m) : primeiroBotao(m);
        // The answer leaves the queue before it runs, so a box shown from within it takes the next
        // one.
        return answers_.takeFirst()(m);
    });
    ui::setFileDialogHandler([this](const ui::FileDialogRequest& r) {
        files_ << r;
        if (!fileAnswers_.isEmpty()) return fileAnswers_.takeFirst();
        return fileAlways_ ? fileAlways_(r) : QString();
    });
    ui::setModalHandler([this](QWidget& w) {
        // Recorded before the action runs, so a modal opened from inside it comes later in the
        // list.
        modals_ << w.objectName();
        if (!modalActions_.isEmpty()) modalActions_.takeFirst()(w);
        else if (modalAlways_) modalAlways_(w);
    });
}

UiScript::~UiScript() {
    // Clears the seams instead of restoring earlier handlers, so scripts must not overlap in
    // lifetime.
    process::setStarter(nullptr);
    ui::setMessageHandler(nullptr);
    ui::setFileDialogHandler(nullptr);
    ui::setModalHandler(nullptr);
}

void UiScript::answer(int button) {
    answers_ << [button](const ui::Message&) { return button; };
}
void UiScript::answerWith(std::function<int(const ui::Message&)> f) { answers_ << std::move(f); }
void UiScript::answerFile(const QString& path) { fileAnswers_ << path; }
void UiScript::onModal(std::function<void(QWidget&)> action) { modalActions_ << std::move(action); }

QStringList UiScript::texts() const {
    QStringList t;
    for (const auto& m : messages_) t << m.text;
    return t;
}

ui::Message UiScript::last() const { return messages_.isEmpty() ? ui::Message{} : messages_.last(); }

void UiScript::clear() {
    messages_.clear();
    files_.clear();
    modals_.clear();
    starts_.clear();
}

void click(QWidget& w, const QString& name) {
    auto* b = control<QAbstractButton>(w, name);
    if (!b) return;
    // Qt ignores click() on a disabled button, so without this check the test would carry on as if
    // it had been pressed.
    if (!b->isEnabled()) {
        ADD_FAILURE() << name.toStdString() << " is disabled";
        return;
    }
    b->click();
}

void type(QWidget& w, const QString& name, const QString& text) {
    if (auto* e = control<QLineEdit>(w, name)) e->setText(text);
}
