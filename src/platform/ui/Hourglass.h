#pragma once
// The hourglass pointer while the user waits for the database. RAII: the pointer comes back
// when the scope ends, by return or by an error. Tests read how often it was shown.
namespace ui {

class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

    static int depth();   // hourglasses in force now
    static int shown();   // hourglasses set since the start (or the last reset)
    static void resetCount();
private:
    int geracao_ = 0;
};

// Puts the normal pointer back at once, whatever hourglasses are in force (the error boxes do).
void restorePointer();

}  // namespace ui
