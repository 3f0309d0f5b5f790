#include "session/Donos.h"

#include "platform/core/AppError.h"

#include <QHash>
#include <QRegularExpression>

namespace donos {

namespace {

const QString kAdm = QStringLiteral("adm_codigo_admin");
const QString kLoja = QStringLiteral("loj_numero_loja");

Declaracao colunas(const char* tabela, QStringList administradoras, QStringList lojas, QList<Pela> pela = {}) {
    Declaracao d;
    d.tabela = QString::fromLatin1(tabela);
    d.administradoras = std::move(administradoras);
    d.lojas = std::move(lojas);
    d.pela = std::move(pela);
    return d;
}
// The usual pair: an administrator's rows of a store.
Declaracao dosDois(const char* tabela) { return colunas(tabela, {kAdm}, {kLoja}); }

// A file origin's administrator owns what names it.
Pela origem(const QString& coluna = QStringLiteral("or_codigo")) {
    return {QStringLiteral("cnc_origem_arquivo"), {coluna}, {QStringLiteral("or_codigo")}};
}
// A transaction's store owns its instalments, modalities and the lists that name it.
Pela transacao() {
    const QStringList chave = {QStringLiteral("conc_nsu_admin"), kAdm, QStringLiteral("conc_data_transacao")};
    return {QStringLiteral("cnc_concil_transacao"), chave, chave};
}
// The rows an exported file flagged: every one of them.
Pela flaggedBy(const char* tabela) {
    const QStringList chave = {QStringLiteral("arqs_nome_exportacao"), QStringLiteral("aexp_sequencial")};
    return {QString::fromLatin1(tabela), chave, chave, true};
}

QList<Declaracao> declarar() {
    QList<Declaracao> d;
    // Registries of an administrator, of a store, or of both.
    for (const char* t : {"cnc_administradora", "cnc_admin_externa", "cnc_produto_admin", "cnc_motivos_ajuste",
                          "cnc_assoc_tipo_documento", "cnc_origem_arquivo", "cnc_usuario_admin"})
        d << colunas(t, {kAdm}, {});
    d << colunas("cnc_loja", {}, {kLoja, QStringLiteral("loj_numero_loja_sup")});
    d << colunas("cnc_usuario_loja", {}, {kLoja});
    d << colunas("crm_usuario", {}, {QStringLiteral("numero_loja")});
    for (const char* t : {"cnc_aluguel_pos", "cnc_codigo_origem", "cnc_dados_contabeis", "cnc_dados_contabeis_parc",
                          "cnc_dados_antecipacao", "cnc_indicador_diario", "cnc_resumo_movimento"})
        d << dosDois(t);

    // The movement and what the processors and the reconciliation record of it.
    for (const char* t : {"cnc_concil_transacao", "cnc_previsao_recebimento", "cnc_recebimento", "cnc_ajustes",
                          "cnc_ajustes_aux", "cnc_saldo_admin", "cnc_concil_lote", "cnc_provisao_recebimento",
                          "cnc_concil_manual_ajustes", "cnc_concil_manual_rec", "cnc_concil_manual_prec",
                          "cnc_arquivos_exportados_ajustes"})
        d << dosDois(t);
    for (const char* t : {"cnc_concil_parcelas", "cnc_concil_modalidade", "cnc_concil_manual_trans",
                          "cnc_concil_manual_parc", "cnc_arquivos_exportados_trans", "cnc_arquivos_exportados_parc",
                          "cnc_recebiveis_proposta_transacao", "cnc_recebiveis_proposta_parcelas"})
        d << colunas(t, {kAdm}, {}, {transacao()});
    for (Declaracao& x : d)
        if (x.tabela.startsWith(QLatin1String("cnc_arquivos_exportados_"))) x.soLida = true;
    d << colunas("cnc_recebiveis_proposta", {QStringLiteral("adm_cod_admin")}, {kLoja});
    d << colunas("cnc_recebiveis_proposta_det", {QStringLiteral("adm_cod_admin")}, {kLoja});
    d << colunas("cnc_desc_concil", {kAdm}, {QStringLiteral("loj_numero_loja_concil")});
    d << colunas("cnc_desc_prec", {kAdm}, {QStringLiteral("loj_numero_loja_prec")});
    d << colunas("cnc_desc_ajustes", {kAdm}, {QStringLiteral("loj_numero_loja_aj")});
    d << colunas("cnc_desc_rec", {kAdm}, {QStringLiteral("loj_numero_loja_rec")});

    // Files: an origin's, a store's, and an exported file the rows it flagged.
    for (const char* t : {"cnc_fila_processamento", "cnc_exec_proc", "cnc_tipo_arquivo"})
        d << colunas(t, {}, {}, {origem()});
    for (const char* t : {"cnc_arquivos_processados", "cnc_arquivo_previsto", "cnc_arquivo_recebido"})
        d << colunas(t, {}, {kLoja}, {origem()});
    d << colunas("cnc_aux_arquivos_nao_proc", {}, {QStringLiteral("aux_loja")}, {origem(QStringLiteral("aux_origem"))});
    d << colunas("cnc_evento_diario", {}, {},
                 {{QStringLiteral("cnc_arquivo_recebido"), {QStringLiteral("arqr_id_arquivo_recebido")},
                   {QStringLiteral("arqr_id_arquivo_recebido")}}});
    d << colunas("cnc_arquivos_exportados", {}, {},
                 {flaggedBy("cnc_arquivos_exportados_trans"), flaggedBy("cnc_arquivos_exportados_parc"),
                  flaggedBy("cnc_arquivos_exportados_ajustes")});

    // Lists of codes.
    {
        Declaracao c;
        c.tabela = QStringLiteral("cnc_configuracao");
        c.lista = QStringLiteral("valor_config");
        c.ondeLista = QStringLiteral("tipo_config BETWEEN 601 AND 615");
        d << c;
        Declaracao j;
        j.tabela = QStringLiteral("cnc_janela_exportacao");
        j.argumentos = QStringLiteral("jexp_argumentos");
        d << j;
    }
    {
        Declaracao s;
        s.tabela = QStringLiteral("cnc_arquivos_saida");
        s.daEmpresa = QStringLiteral("the export's definition; its administrators' lists are cnc_assoc_tipo_documento's");
        d << s;
    }

    // Views, as their columns carry the owners.
    for (const char* v :
         {"vw_ajustes_grid", "vw_ajustes_grid2", "vw_ajustes_grid_aux", "vw_aluguel_pos_grid", "vw_ant_cont_fluxo_parcelas",
          "vw_ant_controle_fluxo", "vw_ant_recebiveis_a_ofertar", "vw_aproc_cancelamentos", "vw_concil_agrupada",
          "vw_concil_grid", "vw_concil_grid_base", "vw_concil_grid_exp", "vw_concil_grid_prec", "vw_concil_lote",
          "vw_concil_modalidade_grid", "vw_concil_modalidade_grid_exp", "vw_concil_rec_trans", "vw_concil_sintetica_det",
          "vw_concil_sintetica_grid", "vw_concil_sintetica_grid_exp", "vw_concil_sintetica_pbm_grid",
          "vw_concil_sintetica_pbm_grid_exp", "vw_concil_tipo_plano", "vw_concil_transacao_det",
          "vw_cons_concil_manual_aj", "vw_cons_concil_manual_parc", "vw_cons_concil_manual_pr",
          "vw_cons_concil_manual_rec", "vw_cons_concil_manual_trans", "vw_cr_gerencial1", "vw_cr_gerencial2",
          "vw_lj_previsao_recebto_grid", "vw_previsao_recebimento_grid", "vw_recebimento_grid",
          "vw_rel_diario_aux_liq_adm", "vw_rel_diario_aux_recb_tef", "vw_rel_previsao_contabil", "vw_resumo_exp",
          "vw_saldo_admin_grid", "zel_transacoes_da_lista"})
        d << dosDois(v);
    d << colunas("vw_motivos_ajuste_grid", {kAdm}, {});
    d << colunas("vw_rel_chargeback", {kAdm}, {kLoja, QStringLiteral("loj_numero_loja_ajuste")});
    for (const char* v : {"vw_aproc_det", "vw_arquivo_previsto", "vw_arquivo_recebido", "vw_arquivos_proc_grid"})
        d << colunas(v, {}, {kLoja}, {origem()});
    d << colunas("vw_aproc_desc_ajustes", {kAdm}, {kLoja, QStringLiteral("loj_numero_loja_aj")}, {origem()});
    d << colunas("vw_aproc_desc_concil", {kAdm}, {kLoja, QStringLiteral("loj_numero_loja_concil")}, {origem()});
    d << colunas("vw_aproc_desc_prec", {kAdm}, {kLoja, QStringLiteral("loj_numero_loja_prec")}, {origem()});
    d << colunas("vw_aproc_desc_rec", {kAdm}, {kLoja, QStringLiteral("loj_numero_loja_rec")}, {origem()});
    return d;
}

const QHash<QString, int>& indice() {
    static const QHash<QString, int> i = [] {
        QHash<QString, int> r;
        const QList<Declaracao>& t = todas();
        for (int n = 0; n < t.size(); ++n) r.insert(t[n].tabela, n);
        return r;
    }();
    return i;
}

}  // namespace

const QList<Declaracao>& todas() {
    static const QList<Declaracao> t = declarar();
    return t;
}

const QList<QPair<QString, QString>>& chamadas() {
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("cnc_cons_fila_processamento"), QStringLiteral("cnc_fila_processamento")},
        {QStringLiteral("sp_fila_troca_prioridade"), QStringLiteral("cnc_fila_processamento")},
        {QStringLiteral("cnc_cons_exec_proc"), QStringLiteral("cnc_exec_proc")},
        {QStringLiteral("sp_cnc_exec_proc_sts"), QStringLiteral("cnc_exec_proc")},
        {QStringLiteral("sp_cnc_exec_proc_inc"), QStringLiteral("cnc_exec_proc")},
        {QStringLiteral("cnc_cons_or"), QStringLiteral("cnc_origem_arquivo")},
        {QStringLiteral("sp_cnc_origem_arquivo_inc"), QStringLiteral("cnc_origem_arquivo")},
        {QStringLiteral("sp_cnc_origem_arquivo_alt"), QStringLiteral("cnc_origem_arquivo")},
        {QStringLiteral("sp_cnc_origem_arquivo_exc"), QStringLiteral("cnc_origem_arquivo")},
        {QStringLiteral("sp_cnc_desfaz_flag_exp"), QStringLiteral("cnc_arquivos_exportados")},
        {QStringLiteral("cnc_arquivo_recebido_evento"), QStringLiteral("cnc_arquivo_recebido")},
        {QStringLiteral("cnc_arquivo_previsto_nao_recebido"), QStringLiteral("cnc_arquivo_previsto")},
    };
    return c;
}

const Declaracao* de(const QString& tabela) {
    const auto it = indice().constFind(tabela.trimmed().toLower());
    return it == indice().cend() ? nullptr : &todas()[*it];
}

QStringList nomeadas(const QString& texto) {
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // A quoted value names nothing: a name typed into a search is a value, not a table.
    static const QRegularExpression aspas(QStringLiteral("'(?:[^']|'')*'"));
    const QString semValores = QString(texto).replace(aspas, QStringLiteral("''"));
    QStringList r;
    for (auto it = palavra.globalMatch(semValores); it.hasNext();) {
        QString nome = it.next().captured().toLower();
        for (const auto& c : chamadas())
            if (c.first == nome) nome = c.second;
        const Declaracao* d = de(nome);
        if (d && d->temDono() && !r.contains(nome)) r << nome;
    }
    return r;
}

namespace {
[[noreturn]] void recusar(const QString& porque) {
    throw AppError(errnum::kTypeMismatch, QStringLiteral("donos"), porque);
}
}  // namespace

const Declaracao& porColunas(const QString& tabela) {
    const Declaracao* d = de(tabela);
    if (!d || !d->temDono()) recusar(QStringLiteral("A tabela %1 não tem dono declarado").arg(tabela));
    if (!d->lista.isEmpty() || !d->argumentos.isEmpty())
        recusar(QStringLiteral("A tabela %1 guarda listas de códigos: nenhuma condição as lê").arg(tabela));
    return *d;
}

bool temLoja(const Declaracao& d) {
    if (!d.lojas.isEmpty() || !d.argumentos.isEmpty()) return true;
    for (const Pela& p : d.pela)
        if (const Declaracao* deles = de(p.tabela); deles && temLoja(*deles)) return true;
    return false;
}

namespace {

// The rule's condition for one row of 'd' named 'alias', its owners through its keys as EXISTS on
// the rows they name. 'nivel' keeps the aliases of nested keys apart.
QString condicaoDe(const visibilidade::Regra& regra, const Declaracao& d, const QString& alias, int nivel) {
    const QString prefixo = alias.isEmpty() ? QString() : alias + u'.';
    QStringList partes;
    const QString adm = d.administradoras.isEmpty() ? QString() : prefixo + d.administradoras.first();
    const QString loja = d.lojas.isEmpty() ? QString() : prefixo + d.lojas.first();
    if (!adm.isEmpty() || !loja.isEmpty()) {
        const visibilidade::Regra::Condicao c = regra.condicao({adm, loja});
        // A registry row of no administrator (an origin of the stores' own files) is the
        // company's: whoever holds its window's option sees and keeps it.
        if (loja.isEmpty() && !adm.isEmpty() && !c.texto.isEmpty())
            partes << QStringLiteral("(%1 IS NULL OR %2)").arg(adm, c.texto);
        else if (c.nada)
            return c.texto;
        else if (!c.texto.isEmpty())
            partes << c.texto;
    }
    for (const Pela& p : d.pela) {
        const QString a = QStringLiteral("dono%1").arg(nivel);
        const QString interna = condicaoDe(regra, porColunas(p.tabela), a, nivel + 1);
        if (interna.isEmpty()) continue;
        QStringList liga;
        for (int i = 0; i < p.nossas.size(); ++i) liga << a + u'.' + p.deles[i] + QStringLiteral(" = ") + prefixo + p.nossas[i];
        const QString onde = liga.join(QStringLiteral(" AND "));
        // Every row it names must be his (an exported file's); else the one it names, and a key
        // naming none is not his.
        partes << (p.todas ? QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 %2 WHERE %3 AND NOT (%4))")
                           : QStringLiteral("EXISTS (SELECT 1 FROM %1 %2 WHERE %3 AND %4)"))
                      .arg(p.tabela, a, onde, interna);
    }
    return partes.join(QStringLiteral(" AND "));
}
}  // namespace

QString clausula(const visibilidade::Regra& regra, const QString& tabela, const QString& alias) {
    return condicaoDe(regra, porColunas(tabela), alias, 1);
}

}  // namespace donos
