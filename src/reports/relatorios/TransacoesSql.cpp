#include "reports/relatorios/TransacoesSql.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"

namespace TransacoesSql {

namespace {
const QString kVisao = QStringLiteral("VW_Concil_Sintetica_GRID");

QString juncaoUsuario(const QString& visao, const QString& usuario) {
    return QStringLiteral(" INNER JOIN CNC_Usuario_Admin ON CNC_Usuario_Admin.Adm_Codigo_Admin = ") + visao +
           QStringLiteral(".Adm_Codigo_Admin") + QStringLiteral(" AND ") +
           FuncSQL::fnSQLMesmoUsuario(QStringLiteral("CNC_Usuario_Admin.Usu_Nome_Usuario"), usuario);
}
}  // namespace

QString sqlFaixaValores(const QString& conn, const FiltrosValores& f) {
    QString select = QStringLiteral("SELECT VW_Concil_Sintetica_GRID.* FROM VW_Concil_Sintetica_GRID ");
    QString condicao;
    bool onde = false;
    auto adicionar = [&](const QString& c) {
        condicao += onde ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        onde = true;
        condicao += c;
    };
    if (!f.admin.isEmpty())
        adicionar(kVisao + QStringLiteral(".Adm_Codigo_Admin = ") + modDralo::fnAspas(f.admin));
    else if (!f.usuarioAdmin)
        select += juncaoUsuario(kVisao, f.usuario);
    if (!f.loja.isEmpty())
        adicionar(kVisao + QStringLiteral(".Loj_Numero_Loja in (") + f.hierarquiaLoja + u')');
    else if (!f.usuarioAdmin)
        // A user without stores gets "in (NULL)": no row, never a malformed "in ()".
        adicionar(kVisao + QStringLiteral(".Loj_Numero_Loja in (") +
                  (f.lojasUsuario.trimmed().isEmpty() ? QStringLiteral("NULL") : f.lojasUsuario) + u')');
    if (f.periodo)
        adicionar(FuncSQL::fnSQLPeriodo(conn, kVisao + QStringLiteral(".Conc_Data_Transacao"), f.inicio, f.fim, false));
    if (f.valores)
        adicionar(kVisao + QStringLiteral(".Valor_Valido BETWEEN ") + f.valorInicial + QStringLiteral(" AND ") +
                  f.valorFinal);
    adicionar(QStringLiteral("(VW_Concil_Sintetica_GRID.CSint_Conc_Loja_Tef IN ('00', 'CM') OR Conc_Admin_Mov_Vendas "
                             "IN ('00', 'CM'))"));
    if (f.tipoPlano >= 0) {
        // The plan type is a two-character code: the stand-in compares it as the number it holds.
        const QString coluna = kVisao + QStringLiteral(".CSint_Tipo_Plano");
        adicionar((FuncSQL::fnTipoBanco(conn) == 2 ? QStringLiteral("CAST(") + coluna + QStringLiteral(" AS integer)")
                                                   : coluna) +
                  QStringLiteral(" = ") + QString::number(f.tipoPlano));
    }
    return select + condicao;
}

QString sqlSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, bool usuarioAdmin,
                            const QString& usuario, const QString& lojasUsuario, bool porLoja) {
    QString s = QStringLiteral("SELECT Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao, CSint_Valor_Loja") +
                QStringLiteral(" FROM vw_CONCIL_tipo_plano");
    if (!usuarioAdmin) s += juncaoUsuario(QStringLiteral("vw_CONCIL_tipo_plano"), usuario);
    s += QStringLiteral(" WHERE ") + FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Conc_Data_Transacao"), inicio, fim, false);
    s += QStringLiteral("   AND (CSint_Status_Tef = 'C' OR CSint_Status_Adm = 'C')");
    if (!usuarioAdmin)
        s += QStringLiteral("   AND vw_CONCIL_tipo_plano.Loj_Numero_Loja in (") +
             (lojasUsuario.trimmed().isEmpty() ? QStringLiteral("NULL") : lojasUsuario) + u')';
    s += porLoja ? QStringLiteral(" ORDER BY Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao, Loj_Numero_Loja")
                 : QStringLiteral(" ORDER BY Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao");
    return s;
}

}  // namespace TransacoesSql
