// Report 4625, the instalment sales: the window sums the selected sales first (a zero total
// stops the print), then hands the report its parameters and the total.
#include "data_access/Database.h"
#include "session/Envio.h"
#include "platform/core/Format.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/FramFiltros12.h"
#include "reports/relatorios/VendasParceladas.h"
#include "session/funcs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

namespace VendasParceladas {

// Turns the chosen administrator and store, with the user's visibility rule, into the restriction
// that sqlTotal starts from.
visibilidade::Restricao restricaoTotal(const FiltrosTotal& f, const visibilidade::Regra& v) {
    // The panel's code for nothing chosen is "-1"; it becomes an empty text here so that it is not
    // taken for a real code.
    const auto escolhido = [](const QString& codigo) { return codigo == QStringLiteral("-1") ? QString() : codigo; };
    return visibilidade::Restricao::da(v, {QStringLiteral("CNC_CONCIL_TRANSACAO.Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")},
                      {escolhido(f.admin), escolhido(f.loja), true});
}

// Builds the SELECT that sums the sales matching the filters. In f, "-1" means no filter for the
// product, exporter, plan and statuses, and a count of 0 means any number of instalments.
visibilidade::Selecao sqlTotal(const QString& conn, const FiltrosTotal& f, const visibilidade::Restricao& restricao) {
    using namespace FuncSQL;
    // The total is of what the user sees, as the report's rows are: a chosen store stands for
    // its hierarchy.
    visibilidade::Selecao s(restricao, {QStringLiteral("       SELECT SUM(") + fnSQLEsquema(conn, QStringLiteral("fn_ValorValido")) +
                                        QStringLiteral("(CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja)) Tot_Valor") +
                                        QStringLiteral("  FROM CNC_CONCIL_TRANSACAO")});
    // The same choice goes to the report as POR_DATA_TRANSACAO, so the total and the rows refer to
    // the same kind of date.
    s.e(fnSQLPeriodo(conn, f.porDataTransacao ? QStringLiteral("Conc_Data_Transacao") : QStringLiteral("CSint_Data_Contabil"),
                     f.primeiroDia, f.ultimoDia, true))
        .e(QStringLiteral("(CSint_Status_TEF = 'C' OR CSint_Status_Adm = 'C')"));
    if (f.produto != QStringLiteral("-1")) s.e(QStringLiteral("Prod_Codigo = ") + modDralo::fnAspas(f.produto));
    // With neither a count nor a plan the total is limited to plan '03'. A count of 6 with no plan
    // filters on the count alone; a count of 0 with plan "02" leaves only the plan condition added
    // at the end.
    if (f.parcelas > 0)
        s.e(QStringLiteral("CSint_Numero_Parcelas = ") + QString::number(f.parcelas));
    else if (f.tipoPlano == QStringLiteral("-1"))
        s.e(QStringLiteral("CSint_Tipo_Plano = '03'"));
    if (f.exportacao) {
        // A null export flag is read as 0 and so counts as not exported.
        const QString e = fnSQLNulo(conn, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0"));
        const bool naoExportados = f.statusExportacao.toInt() == 0;
        // With no exporter chosen the whole flag is compared: '0' for not exported, above '0' for
        // exported. With one chosen, only the bits of that exporter's mask are tested.
        if (f.exportador == QStringLiteral("-1")) {
            s.e(e + (naoExportados ? QStringLiteral(" = '0'") : QStringLiteral(" > '0'")));
        } else {
            s.e(fnSQLBitAnd(conn, e, FuncSQL::fnMascaraExportador(f.exportador), !naoExportados));
        }
    }
    // The status is held by reference into f, which outlives this local array.
    const struct {
        const QString& status;
        QString coluna;
    } dimensoes[] = {{f.mv, QStringLiteral("CSint_Conc_Admin_Mov_Vendas")},
                     {f.mf, QStringLiteral("CSint_Conc_Admin_Mov_Financ")},
                     {f.mb, QStringLiteral("CSint_Conc_Admin_Mov_Banco ")}};
    for (const auto& d : dimensoes) {
        if (d.status == QStringLiteral("-1")) continue;
        // "00" stands for a group of statuses, so it becomes an IN list and skips the equality
        // below. The trim drops the blank that ends the bank column's name.
        if (d.status == QStringLiteral("00")) {
            s.e(d.coluna.trimmed() + QStringLiteral(" IN ") + fnSQLConciliado(FuncSQL::GrafiaConciliado::ZeroPrimeiro));
            continue;
        }
        // The pending status (blanks) compares with its two blanks on Oracle, where '' is Null.
        const QString status = d.status.isEmpty() && fnTipoBanco(conn) == FuncSQL::kOracle ? QStringLiteral("  ") : d.status;
        // A null column is read as two blanks, so those rows can match the blank status; a plain
        // comparison with null would drop them.
        s.e(fnSQLNulo(conn, d.coluna, QStringLiteral("'  '")) + QStringLiteral(" = ") + modDralo::fnAspas(status));
    }
    if (f.tipoPlano != QStringLiteral("-1")) s.e(QStringLiteral("Csint_Tipo_Plano = ") + modDralo::fnAspas(f.tipoPlano));
    return s;
}

}  // namespace VendasParceladas

namespace {
using namespace ParametrosRelatorio;

// fnTotalVendasParceladas: the sum, exact to the cent as the base gives it, or nothing after its
// own message when the query failed.
std::optional<Amount> fnTotalVendasParceladas(const VendasParceladas::FiltrosTotal& f) {
    // Keeps three results apart: nothing when the query failed, zero when no value was found,
    // otherwise the sum. Only an AppError is handled here.
    try {
        const QString conn = database::connection();
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        const odbc::Recordset rs = database::onData(
            database::Envio::daSelecao(VendasParceladas::sqlTotal(conn, f, VendasParceladas::restricaoTotal(f, regra))));
        if (!rs.isOpen() || (rs.isBOF() && rs.isEOF())) return Amount();
        // A SUM over no rows still returns one row, holding null, which becomes zero and leads to
        // the caller's message that there are no records.
        return Amount::fromVariant(rs.value(QStringLiteral("Tot_Valor"))).value_or(Amount());
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Erro na consulta do Total de Vendas Parceladas.\r\n") + QString::number(e.number) +
                       QStringLiteral("  ") + e.description,
                   ui::vbCritical, QStringLiteral("Atenção!"));
        return std::nullopt;
    }
}

// Checks the panel, fills the filters, asks for the total and only then resets the engine, so an
// early return leaves the engine untouched. The report's parameters reuse the values behind the
// total.
bool imprimir(FramFiltros12& p, const ContextoRelatorio& ctx, report::Engine& engine) {
    // The count box keeps the number its text begins with.
    p.txtParcelas->setText(QString::number(PainelRelatorio::numeroInicial(p.txtParcelas->text())));
    const PeriodWidget& per = *p.periodo12;
    // Equal dates pass, and an inactive period is not checked.
    if (per.active() && per.end()->date() < per.start()->date()) {
        ui::MsgBox(QStringLiteral("Data Final Inválida."), ui::vbInformation, QStringLiteral("Atenção!"));
        per.end()->setFocus();
        return false;
    }
    VendasParceladas::FiltrosTotal f;
    // With the period off, the dates run from 01/01/1900 to 12/12/2080. The texts go to the report
    // and their parsed dates to the total, so both cover the same span.
    const QString primeiro = fnDataPeriodo(per.active(), per.start()->date(), QStringLiteral("01/01/1900"));
    const QString ultimo = fnDataPeriodo(per.active(), per.end()->date(), QStringLiteral("12/12/2080"));
    f.primeiroDia = fmt::readDate(primeiro);
    f.ultimoDia = fmt::readDate(ultimo);
    const QString loja = fnCodigoLista(*p.dcLoja12);
    f.loja = loja;
    f.admin = fnCodigoLista(*p.dcAdmin12);
    f.produto = fnCodigoLista(*p.dcProduto12);
    f.mv = fnCodigoStatus(*p.conciliacao12.dcConcMV);
    f.mf = fnCodigoStatus(*p.conciliacao12.dcConcMF);
    f.mb = fnCodigoStatus(*p.conciliacao12.dcConcMB);
    f.exportacao = p.exportacao12.chk->isChecked();
    f.statusExportacao = p.exportacao12.naoExportados->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    f.exportador = fnCodigoLista(*p.exportacao12.dcExportador);
    // Pads the plan to two digits, 3 to "03", the form in which sqlTotal compares it.
    f.tipoPlano = p.cboTipoPlano8->currentIndex() < 0
                      ? QStringLiteral("-1")
                      : QStringLiteral("%1").arg(p.cboTipoPlano8->currentData().toInt(), 2, 10, QLatin1Char('0'));
    const int parcelas = p.txtParcelas->text().toInt();
    // f.parcelas has 16 bits, so a count such as 40000 is raised as an overflow before the cast
    // could alter it.
    if (parcelas > 32767) throw AppError(errnum::kOverflow, QStringLiteral("frmRelat"), QStringLiteral("Estouro de capacidade"));
    // A count of 1 or less becomes 0, no filter; NUMERO_PARCELAS below follows the same rule.
    f.parcelas = qint16(parcelas < 2 ? 0 : parcelas);
    f.porDataTransacao = p.OptRelVendasParcPorDataTrans->isChecked();

    const std::optional<Amount> total = fnTotalVendasParceladas(f);
    // A failed total has told its own error: the print ends there.
    if (!total) return false;
    if (total->isZero()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("Não há registros de acordo com a seleção!"), ui::vbInformation, QStringLiteral("Atenção!"));
        return false;
    }
    engine.reset();
    engine.setWindowTitle(QStringLiteral("Relatório de Vendas Parceladas"));
    QString modelo = QStringLiteral("VENDAS_PARCELADAS");
    if (p.OptRelVendasParcLoja->isChecked())
        modelo = p.chkVenParcLojaEmLinha->isChecked() ? QStringLiteral("VENDAS_PARCELADAS_LOJA")
                                                       : QStringLiteral("VENDAS_PARCELADAS_LOJA_LINHA");
    engine.setReportFileName(fnModeloRelatorio(modelo, ctx));
    Parametros par(engine, ctx);
    // The positions are written out and do not follow the order of the calls: 20 and 21 are set
    // before 12, and 6 is not set here. Take a new position from the template, not by counting
    // lines.
    par.definir(0, QStringLiteral("LOJA"), loja);
    par.definir(1, QStringLiteral("DATA_INICIAL"), primeiro);
    par.definir(2, QStringLiteral("DATA_FINAL"), ultimo, Nome::Procedimento, true);
    par.definir(3, QStringLiteral("ADMINISTRADORA"), f.admin);
    par.definir(4, QStringLiteral("STATUS_EXPORTACAO"), f.exportacao ? QStringLiteral("1") : QStringLiteral("0"));
    par.definir(5, QStringLiteral("PRODUTO"), f.produto);
    par.definir(7, QStringLiteral("TIPO_EXPORTACAO"), f.statusExportacao);
    par.definir(8, QStringLiteral("CODIGO_EXPORTADOR"), f.exportador);
    par.definir(9, QStringLiteral("CONCIL_VENDAS"), f.mv);
    par.definir(10, QStringLiteral("CONCIL_FINANC"), f.mf);
    par.definir(11, QStringLiteral("CONCIL_BANCO"), f.mb);
    par.definir(20, QStringLiteral("TIPO_PLANO"), fnTipoPlano(*p.cboTipoPlano8));
    par.definir(21, QStringLiteral("NUMERO_PARCELAS"), parcelas < 2 ? QStringLiteral("0") : p.txtParcelas->text());
    par.rotulo(12, QStringLiteral("NOME_ADMIN"), fnTextoLista(*p.dcAdmin12));
    par.rotulo(13, QStringLiteral("NOME_LOJA"), fnTextoLista(*p.dcLoja12));
    par.rotulo(14, QStringLiteral("NOME_PRODUTO"), fnTextoLista(*p.dcProduto12));
    par.rotulo(15, QStringLiteral("NOME_CONCIL_VENDAS"), fnTextoLista(*p.conciliacao12.dcConcMV));
    par.rotulo(16, QStringLiteral("NOME_CONCIL_FINANC"), fnTextoLista(*p.conciliacao12.dcConcMF));
    par.rotulo(17, QStringLiteral("NOME_CONCIL_BANCO"), fnTextoLista(*p.conciliacao12.dcConcMB));
    par.rotulo(18, QStringLiteral("NOME_EXPORT"), fnTextoLista(*p.exportacao12.dcExportador));
    par.rotulo(19, QStringLiteral("DESCTIPOPLANO"), fnRotuloTipoPlano(*p.cboTipoPlano8));
    // Sent with a decimal point and two places, such as 1500.00, whatever the user's locale.
    par.definir(22, QStringLiteral("VALOR_TOTAL"), total->format(AmountStyle::Invariant, 2));
    par.definir(23, QStringLiteral("POR_DATA_TRANSACAO"), f.porDataTransacao ? QStringLiteral("1") : QStringLiteral("0"));
    par.rotulo(24, QStringLiteral("USUARIO"), globals::gsUsuario);
    par.cursorOracle();
    engine.setWindowState(report::WindowState::Maximized);
    engine.setConnect(funcs::FC_Conexao_Relatorio_DBQ());
    engine.run();
    return true;
}

}  // namespace

// Registers imprimir directly because the total must be known before the report runs.
void relatorios::registrar4625() {
    CatalogoRelatorios::registrar<FramFiltros12>(
        {4625,
         QStringLiteral("Vendas Parceladas"),
         QStringLiteral("Vendas Parceladas. O Número de Parcelas no caso de ser omitido (0), indicará a seleção de um "
                        "relatório geral, independente do número de parcelas."),
         602036},
        {},
        [](FramFiltros12& p, frmRelat&, const ContextoRelatorio& ctx, report::Engine& engine) {
            return imprimir(p, ctx, engine);
        });
}
