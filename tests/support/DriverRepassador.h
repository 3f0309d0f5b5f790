#pragma once
// A driver that hands every call to the real one, for the test drivers that watch what reaches
// the server or break a session on the way: a derived one is told of each statement before it
// goes out (a prepared one with its values) and of how it ended.
#include "platform/odbc/Driver.h"

#include <memory>
#include <optional>
#include <type_traits>

class DriverRepassador : public odbc::Driver {
public:
    explicit DriverRepassador(std::shared_ptr<odbc::Driver> real) : real_(std::move(real)) {}

    void open(const QString& cs, int timeout) override { real_->open(cs, timeout); }
    void close() override { real_->close(); }
    bool isOpen() const override { return real_->isOpen(); }
    void beginTransaction() override { real_->beginTransaction(); }
    void commit() override { real_->commit(); }
    void rollback() override { real_->rollback(); }
    QString dbmsName() const override { return real_->dbmsName(); }
    bool beginReadOnly() override { return real_->beginReadOnly(); }
    void endReadOnly() override { real_->endReadOnly(); }

    odbc::ExecResult execute(const QString& sql) final {
        antes(sql, {});
        return vigiado(sql, {}, [&] { return real_->execute(sql); });
    }
    std::unique_ptr<odbc::PreparedStatement> prepare(const QString& sql) final {
        auto real = vigiado(sql, {}, [&] { return real_->prepare(sql); }, false);
        return std::make_unique<Preparada>(*this, std::move(real));
    }

protected:
    // Before a statement goes out: its text, and a prepared one's values.
    virtual void antes(const QString& texto, const QList<QVariant>& valores) {
        static_cast<void>(texto);
        static_cast<void>(valores);
    }
    // When a statement has run ('erro' null), or when the server refused it or its preparation.
    virtual void depois(const QString& texto, const QList<QVariant>& valores, const odbc::DriverError* erro) {
        static_cast<void>(texto);
        static_cast<void>(valores);
        static_cast<void>(erro);
    }

private:
    // A call into the real driver, its end told to depois(); 'roda' false for a call that
    // runs no statement (only its failure is told).
    template <class F>
    auto vigiado(const QString& texto, const QList<QVariant>& valores, F&& chamada, bool roda = true)
        -> decltype(chamada()) {
        try {
            if constexpr (std::is_void_v<decltype(chamada())>) {
                chamada();
                if (roda) depois(texto, valores, nullptr);
            } else {
                auto r = chamada();
                if (roda) depois(texto, valores, nullptr);
                return r;
            }
        } catch (const odbc::DriverError& e) {
            depois(texto, valores, &e);
            throw;
        }
    }

    class Preparada : public odbc::PreparedStatement {
    public:
        // A connection keeps its driver while its statements live.
        Preparada(DriverRepassador& d, std::unique_ptr<odbc::PreparedStatement> real) : d_(d), real_(std::move(real)) {}
        QString text() const override { return real_->text(); }
        bool isValid() const override { return real_->isValid(); }
        int parameterCount() override {
            return d_.vigiado(real_->text(), {}, [&] { return real_->parameterCount(); }, false);
        }
        odbc::ParamInfo parameter(int i) override {
            return d_.vigiado(real_->text(), {}, [&] { return real_->parameter(i); }, false);
        }
        odbc::ExecResult execute(const QList<QVariant>& v) override {
            d_.antes(real_->text(), v);
            return d_.vigiado(real_->text(), v, [&] { return real_->execute(v); });
        }
        // A call whose answer is read later ends at finish(), with the values it was sent with.
        void send(const QList<QVariant>& v) override {
            d_.antes(real_->text(), v);
            d_.vigiado(real_->text(), v, [&] { real_->send(v); }, false);
            enviados_ = v;
        }
        void finish() override {
            if (!enviados_) return real_->finish();
            const QList<QVariant> v = *std::exchange(enviados_, std::nullopt);
            d_.vigiado(real_->text(), v, [&] { real_->finish(); });
        }

    private:
        DriverRepassador& d_;
        std::unique_ptr<odbc::PreparedStatement> real_;
        std::optional<QList<QVariant>> enviados_;   // of a call sent and not yet finished
    };

    std::shared_ptr<odbc::Driver> real_;
};
