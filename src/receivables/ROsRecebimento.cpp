#include "receivables/ROsRecebimento.h"

namespace globals {
odbc::Recordset grsROsRecebimento;
double gdTotBrutoROs = 0, gdTotLiquidoROs = 0, gdTotAjustadoROs = 0, gdTotCreditoROs = 0;
QDate gdtIniROs, gdtFimROs;
QString gsAdminROs, gsLojasROs;
qint16 giBancoROs = 0;
}  // namespace globals

namespace receivables {

void ROsRecebimento::publicar() const {
    using namespace globals;
    grsROsRecebimento = ros;
    gdTotBrutoROs = bruto.toDouble();
    gdTotLiquidoROs = liquido.toDouble();
    gdTotAjustadoROs = ajustado.toDouble();
    gdTotCreditoROs = credito.toDouble();
    gdtIniROs = inicio;
    gdtFimROs = fim;
    gsAdminROs = admin;
    gsLojasROs = lojas;
    giBancoROs = banco;
}

void ROsRecebimento::liberar() { globals::grsROsRecebimento = odbc::Recordset(); }

ConciliacaoRecebimento& conciliacaoRecebimento() {
    static ConciliacaoRecebimento c;
    return c;
}

}  // namespace receivables
