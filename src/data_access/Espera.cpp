#include "data_access/Espera.h"

namespace espera {

namespace {
// The wait is heard on the thread that sends the statements: the program's one.
thread_local Ouvinte* gOuvinte = nullptr;
thread_local Aviso* gAviso = nullptr;
thread_local QString gAssunto;
thread_local int gUnidades = 0;

// Marks carried by the raised errors (not a server's SQLSTATE: no server sends the class ZL).
const QString kDesistiu = QStringLiteral("ZL001");
const QString kBloqueio = QStringLiteral("ZL002");
// How many times running a step is done again for a key another user wrote meanwhile.
constexpr int kChaves = 3;
}  // namespace

Ouvinte::Ouvinte(Aviso aviso) : aviso_(std::move(aviso)), anterior_(gOuvinte) {
    gOuvinte = this;
    gAviso = &aviso_;
}

Ouvinte::~Ouvinte() {
    gOuvinte = anterior_;
    gAviso = anterior_ ? &anterior_->aviso_ : nullptr;
}

Assunto::Assunto(QString oQue) : anterior_(std::exchange(gAssunto, std::move(oQue))) {}
Assunto::~Assunto() { gAssunto = anterior_; }

Unidade::Unidade() { ++gUnidades; }
Unidade::~Unidade() { --gUnidades; }

QString frase() {
    return QStringLiteral("Outro usuário está gravando %1; aguardando que termine. Cancelar desiste sem gravar nada.")
        .arg(gAssunto.isEmpty() ? QStringLiteral("os dados desta operação") : gAssunto);
}

bool travado(const odbc::DriverError& e) {
    for (const odbc::ProviderError& p : e.errors) {
        if (p.sqlState == QLatin1String("55P03")) return true;
        if (p.nativeError == 1222) return true;
        if (p.description.contains(QLatin1String("ORA-30006")) || p.description.contains(QLatin1String("ORA-00054")))
            return true;
    }
    return false;
}

bool aguardar() { return !gAviso || !*gAviso || (*gAviso)(frase()); }

bool porUnidade() { return gUnidades > 0; }

AppError desistencia(const QString& fonte) {
    AppError e(errnum::kDatabaseError, fonte,
               QStringLiteral("Cancelado enquanto outro usuário gravava: nada foi gravado."));
    e.sqlState = kDesistiu;
    return e;
}
bool desistiu(const AppError& e) { return e.sqlState == kDesistiu; }

AppError bloqueio(const QString& fonte) {
    AppError e(errnum::kDatabaseError, fonte, frase());
    e.sqlState = kBloqueio;
    return e;
}
bool bloqueou(const AppError& e) { return e.sqlState == kBloqueio; }

bool passo(const std::function<void()>& f) {
    int chaves = 0;
    for (;;) {
        try {
            Unidade u;
            f();
            return true;
        } catch (const AppError& e) {
            if (desistiu(e)) return false;
            if (bloqueou(e)) continue;
            // An integrity refusal (SQLSTATE class 23) right after another session committed the
            // key: the step's reads now see it.
            if (e.sqlState.startsWith(QLatin1String("23")) && ++chaves <= kChaves) continue;
            throw;
        }
    }
}

}  // namespace espera
