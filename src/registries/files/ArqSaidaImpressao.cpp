// The print of the output files: every export (the company's), and of its document-type lists
// only those of the administrators the user sees, as the registry's grid shows him.
#include "registries/files/CadastrosExportacao.h"
#include "session/Restricao.h"

namespace registries {

QString sqlImpressaoArquivosSaida(const visibilidade::Regra& regra) {
    // The lists are joined already restricted: a restriction in the outer WHERE would drop the
    // exports that have none of his lists.
    const visibilidade::Selecao listas(
        visibilidade::Restricao::da(regra, {QStringLiteral("t.Adm_Codigo_Admin"), QString()}),
        {"SELECT t.ArqS_Nome_Exportacao, t.assoc_Tipo_documento, d.Adm_Nome_Administradora"
         " FROM cnc_assoc_tipo_documento t"
         " LEFT OUTER JOIN cnc_administradora d ON d.Adm_Codigo_Admin = t.Adm_Codigo_Admin"});
    visibilidade::Selecao s = visibilidade::Selecao::sobre(
        {"SELECT a.ArqS_Nome_Exportacao, a.ArqS_Descricao, a.ArqS_Nome_Executavel, a.ArqS_Num_Exportador,"
         " a.ArqS_Ultimo_Sequencial, a.ArqS_Path_Saida, a.ArqS_Path_Executavel,"
         " l.Adm_Nome_Administradora, l.assoc_Tipo_documento"
         " FROM cnc_arquivos_saida a LEFT OUTER JOIN (",
         listas, ") l ON l.ArqS_Nome_Exportacao = a.ArqS_Nome_Exportacao"});
    s.ordenar({QStringLiteral("a.ArqS_Nome_Exportacao"), QStringLiteral("l.Adm_Nome_Administradora")});
    return s.texto();
}

}  // namespace registries
