#pragma once
// Demo rows the reconciliations of items run over: the adjustments AJ9911-1 to -3 (ALFA CARD,
// LOJA CENTRO) as the adjustment list reads them, and the ROs of LOJA SHOPPING's receipt of
// 22/06/2024 through bank 1 as the receipt's detail hands them to its list.
#include "reconciliation/ROsDoRecebimento.h"

namespace itens_da_demo {

inline constexpr const char* kAjustes =
    "SELECT a.*, ad.Adm_Nome_Administradora, l.Loj_Nome_Loja, NULL::varchar AS LOJ_NOME_LOJA_ORIGINAL, "
    "m.Mot_Descricao, t.TA_Descricao FROM cnc_ajustes a JOIN cnc_administradora ad USING (Adm_Codigo_Admin) "
    "JOIN cnc_loja l USING (Loj_Numero_Loja) LEFT JOIN cnc_motivos_ajuste m USING (Adm_Codigo_Admin, Mot_Codigo) "
    "LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = a.TA_Codigo WHERE a.Aj_Identificador LIKE 'AJ9911%' "
    "ORDER BY a.Aj_Identificador";

inline constexpr const char* kROs =
    "SELECT g.* FROM VW_Previsao_Recebimento_GRID g WHERE g.Adm_Codigo_Admin = '01' AND g.Loj_Numero_Loja = 102 AND "
    "g.PRec_Data_Pag_Real = '2024-06-22' AND g.PRec_Banco = 1 ORDER BY g.PRec_Numero_RO";

// The receipt's ROs, 'lidos' being kROs' rows.
inline conciliacao::ROsDoRecebimento ros(const odbc::Recordset& lidos) {
    conciliacao::ROsDoRecebimento r;
    r.ros = lidos;
    r.inicio = r.fim = QDate(2024, 6, 22);
    r.admin = "01";
    r.lojas = visibilidade::Lojas::estes({102});
    r.banco = 1;
    return r;
}

}  // namespace itens_da_demo
