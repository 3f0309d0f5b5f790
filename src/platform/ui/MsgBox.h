#pragma once
// Message boxes go through here so that tests can answer them and read what was shown.
// Buttons and icon are combined as the system writes them (vbOKOnly + vbCritical ...).
#include <QString>
#include <functional>

namespace ui {

enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5,
                          vbYes = 6, vbNo = 7 };

struct Message {
    QString text;
    int buttons = vbOKOnly;   // the button part of the style
    int icon = 0;             // the icon part of the style (0, 16, 32, 48, 64)
    QString title;            // empty: the program's title
    int defaultButton = 0;    // the default-button part of the style (0, 256, 512)
};

// The program's title, shown on boxes that give none of their own.
QString appTitle();
// A message's text as the box shows it: a carriage return and line feed together, or a
// carriage return alone, make one line break.
QString boxText(const QString& text);
void setAppTitle(const QString& title);   // empty restores the program's own

int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// Tests replace the box: the handler receives each message and returns the button pressed.
using MessageHandler = std::function<int(const Message&)>;
void setMessageHandler(MessageHandler handler);   // nullptr restores the real box
void Beep();
// Beeps asked for since the start (tests read it; a scripted box makes no sound).
int beepCount();

}  // namespace ui
