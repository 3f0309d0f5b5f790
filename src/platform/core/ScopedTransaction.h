#pragma once
// A transaction bound to a scope: begun when the guard is made, committed only by commit(),
// rolled back by the destructor otherwise (an exception on the way out included, and a commit
// that failed). A guard made to join a transaction its caller holds open neither commits nor
// rolls back: the caller who began it decides.
//
// T is the object that holds the transaction; Begin, Commit and Rollback its three members.
template <class T, void (T::*Begin)(), void (T::*Commit)(), void (T::*Rollback)()>
class ScopedTransaction {
public:
    explicit ScopedTransaction(T& target, bool join = false) : target_(target), owner_(!join) {
        if (owner_) (target_.*Begin)();
    }
    ~ScopedTransaction() {
        if (!pending()) return;
        try {
            (target_.*Rollback)();
        } catch (...) {
            // The error that ends the scope is the one the caller must see.
        }
    }
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    void commit() {
        if (!pending()) return;
        (target_.*Commit)();   // when it raises, the destructor still rolls back
        ended_ = true;
    }
    // An explicit rollback reports its own failure, and is not tried again.
    void rollback() {
        if (!pending()) return;
        ended_ = true;
        (target_.*Rollback)();
    }
    // False for a guard that joined its caller's transaction.
    bool owner() const { return owner_; }

private:
    bool pending() const { return owner_ && !ended_; }
    T& target_;
    bool owner_;
    bool ended_ = false;
};
