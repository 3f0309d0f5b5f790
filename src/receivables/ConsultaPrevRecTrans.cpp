#include "receivables/ConsultaPrevRecTrans.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"

namespace receivables {


inquiry::InquiryStatement consultaPrevRecTrans(const FiltrosRecTrans& f, const visibilidade::Regra& v, const QString& conn) {
    // A cash RV (or any) also gets the MF status as MF and the instalment count only for an
    // instalment plan, one row per transaction.
    QString cabeca = f.parcelado()
                   ? QStringLiteral("               SELECT grid.*")
                   : QStringLiteral("               SELECT DISTINCT grid.*, Conc_Admin_Mov_Financ AS MF, case when "
                                    "CSint_Tipo_Plano <> '03' then Null else CSint_Numero_Parcelas end as Numero_Parcelas");
    cabeca += QStringLiteral("     FROM VW_Concil_Rec_Trans grid");
    inquiry::InquiryStatement q(inquiry::molduraDaGrade(cabeca), v);

    // Administrator and store: the chosen one (a store alone; anything but a number typed
    // there is no store), narrowed to what the user sees.
    restringir(q, v, {QStringLiteral("grid.Adm_Codigo_Admin"), QStringLiteral("grid.Loj_Numero_Loja")}, {f.admin, f.loja, false});
    if (!f.produto.isEmpty()) q.igualTexto(QStringLiteral("produto"), QStringLiteral("grid.Prod_Codigo"), f.produto);
    if (!f.ro.isEmpty()) q.comecaCom(QStringLiteral("ro"), QStringLiteral("grid.CDet_Numero_RV"), f.ro);

    // MF: its nulls count as pending; "CO" stands for reconciled, automatically or by hand.
    if (!f.mf.isEmpty()) {
        const FuncSQL::FiltroStatus s = FuncSQL::fnSQLStatus(conn, QStringLiteral("grid.Conc_Admin_Mov_Financ"), f.mf,
                                                             FuncSQL::LeituraStatus::NuloBrancos, {.brancoAposCodigo = false});
        condicao(q, QStringLiteral("mf"), {}, s.coluna, s.condicao, f.mf);
    }
    if (!f.mv.isEmpty()) {
        q.situacao(QStringLiteral("mv"), QStringLiteral("Conc_Admin_Mov_Vendas"), f.mv, conn, true);
        static const char* const kDivergencias[] = {"CSint_Status_DV_Taxa", "CSint_Status_DV_Valor", "CSint_Status_DV_Pag"};
        if (f.mv == QStringLiteral("DV") && f.divergencia != Divergencia::Nenhuma)
            q.comparar(QStringLiteral("divergencia"), kDivergencias[int(f.divergencia)], inquiry::Operador::Igual,
                       inquiry::Valores::texto(QStringLiteral("X")), int(f.divergencia), " ", " ");
    }
    // The transaction date holds a time of day: Oracle's date-only bounds would end the period
    // at midnight of its last day and leave that day's sales out.
    if (f.mov.ativo)
        q.periodo(QStringLiteral("mov"), QStringLiteral(" grid.Conc_Data_Transacao"), f.mov.de, f.mov.ate,
                  FuncSQL::fnTipoBanco(conn) == FuncSQL::kOracle);
    if (f.pag.ativo) q.periodo(QStringLiteral("pag"), QStringLiteral("grid.Data_Pag_RV"), f.pag.de, f.pag.ate, false);
    if (f.tipoRV)
        q.comparar(QStringLiteral("tipoRV"), "CSint_Tipo_Plano", f.aVista ? inquiry::Operador::Diferente : inquiry::Operador::Igual,
                   inquiry::Valores::texto(QStringLiteral("03")), f.aVista, " ");
    return q;
}

}  // namespace receivables
