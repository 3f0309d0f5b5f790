#include "session/Donos.h"
#include "session/Recusa.h"

#include "platform/core/AppError.h"

#include <QHash>
#include <functional>
#include <utility>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>

namespace donos {

// The calls' declaration (DonosChamadas.cpp).
QList<Chamada> declararChamadas();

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

    // Owned through the rows their keys name: a manual reconciliation through its items (every one
    // his), an instalment's forecast history through the forecast, a file's errors through the
    // processed file, a schedule's events through the schedule.
    {
        const QStringList manual = {QStringLiteral("cman_id_conciliacao")};
        QList<Pela> itens;
        for (const char* t : {"cnc_concil_manual_trans", "cnc_concil_manual_parc", "cnc_concil_manual_prec",
                              "cnc_concil_manual_rec", "cnc_concil_manual_ajustes"})
            itens << Pela{QString::fromLatin1(t), manual, manual, true};
        d << colunas("cnc_concil_manual", {}, {}, itens);
        d.last().fixa = true;
    }
    d << colunas("cnc_provisao_receb_hist", {}, {},
                 {{QStringLiteral("cnc_provisao_recebimento"), {QStringLiteral("prov_sequencial")}, {QStringLiteral("prov_sequencial")}}});
    d << colunas("cnc_erros_generic", {}, {},
                 {{QStringLiteral("cnc_arquivos_processados"), {QStringLiteral("aproc_identidade")}, {QStringLiteral("aproc_identidade")}}});
    d << colunas("cnc_evento_diario_exp", {}, {},
                 {{QStringLiteral("cnc_janela_exportacao"), {QStringLiteral("seq_exp")}, {QStringLiteral("seq_exp")}}});

    // The whole company's.
    const auto daEmpresa = [&d](std::initializer_list<const char*> tabelas, const char* porque) {
        for (const char* t : tabelas) {
            Declaracao e;
            e.tabela = QString::fromLatin1(t);
            e.daEmpresa = QString::fromLatin1(porque);
            d << e;
        }
    };
    daEmpresa({"cnc_acquirer", "cnc_produto", "cnc_estado", "cnc_modalidade", "cnc_modo_entrada", "cnc_tipo_ajuste",
               "cnc_tipo_captura", "cnc_tipo_loja", "cnc_tipo_operacao", "cnc_tipo_plano", "cnc_tipo_saldo",
               "cnc_tipo_trans_det", "cnc_tipo_transacao", "cnc_status_arquivo", "cnc_status_conciliacao", "cnc_status_tef",
               "cnc_codigo_resposta", "cnc_evento", "cnc_evento_exp", "cnc_exec_proc_status", "cnc_aux_inst_financeira",
               "cnc_justificativa", "cnc_aux_indicador"},
              "the codes every administrator's rows name: acquirers, products, states, types, statuses, events, "
              "institutions, justifications, indicators");
    daEmpresa({"cnc_feriado_bancario", "cnc_horario_verao"}, "the calendar: bank holidays and summer time, one for all");
    daEmpresa({"cnc_recebiveis_cdi"}, "the CDI rates, the market's");
    daEmpresa({"cnc_fechamento_contabil"}, "the accounting close of a month, one for the whole company");
    daEmpresa({"cnc_janela_processamento"}, "the processing windows, the hours every origin's processors run in");
    daEmpresa({"cnc_usuario", "cnc_usuario_senhas", "crm_perfil", "crm_opcao_menu_perfil", "crm_menu", "opcao_menu"},
              "the security model: users, passwords, profiles, grants and menus carry no administrator or store (a "
              "user's links are cnc_usuario_admin's and cnc_usuario_loja's)");
    daEmpresa({"cnc_log_atividade", "vw_log_comandos"}, "the activity log, every user's actions");
    daEmpresa({"crm_templates", "vkt_controle_contador"}, "the data access layer's own: statement templates and counters");
    daEmpresa({"limpeza_base", "tabela_limpeza", "log_limpeza", "log_limpeza_tabela", "trace_limpeza"},
              "the base's cleanup: what is removed and when, for every table");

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

const QList<Chamada>& chamadas() {
    static const QList<Chamada> c = declararChamadas();
    return c;
}

const Chamada* chamada(const QString& nome) {
    static const QHash<QString, int> i = [] {
        QHash<QString, int> r;
        for (int n = 0; n < chamadas().size(); ++n) r.insert(chamadas()[n].nome, n);
        return r;
    }();
    const auto it = i.constFind(nome.trimmed().toLower());
    return it == i.cend() ? nullptr : &chamadas()[*it];
}

QStringList colunasDeChave(const QString& tabela) {
    static const QHash<QString, QStringList> porTabela = [] {
        QHash<QString, QStringList> r;
        for (const Chamada& c : chamadas())
            for (const Chamada::Linha& l : c.linhas)
                for (const QString& col : l.nome ? QStringList() : l.colunas)
                    if (!r[l.tabela].contains(col)) r[l.tabela] << col;
        return r;
    }();
    return porTabela.value(tabela.trimmed().toLower());
}

QString chaveNormal(const QString& valor) {
    const QString t = valor.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}

std::optional<DonosDosArgumentos> donosDosArgumentos(const QString& argumentos) {
    // ASCII letters and digits alone: any other sign may be read by the program as another value.
    const auto codigo = [](const QString& v) {
        if (v.isEmpty()) return false;
        for (const QChar c : v)
            if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z')) return false;
        return true;
    };
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    const QStringList partes = argumentos.split(brancos, Qt::SkipEmptyParts);
    std::optional<QString> lojas, administradoras;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const bool l = partes[i] == QLatin1String("-l"), m = partes[i] == QLatin1String("-m");
        if (!l && !m) continue;
        std::optional<QString>& valor = l ? lojas : administradoras;
        if (valor || i + 1 >= partes.size()) return std::nullopt;
        valor = partes[++i];
    }
    if (!lojas || !administradoras) return std::nullopt;
    DonosDosArgumentos a;
    for (const QString& item : lojas->split(u',')) {
        bool ok = false;
        const qint32 n = item.toInt(&ok);
        if (!codigo(item) || !ok || n < 0) return std::nullopt;
        if (!a.lojas.contains(n)) a.lojas << n;
    }
    for (const QString& item : administradoras->split(u',')) {
        if (!codigo(item)) return std::nullopt;
        if (!a.administradoras.contains(item)) a.administradoras << item;
    }
    return a;
}

const Declaracao* de(const QString& tabela) {
    const auto it = indice().constFind(tabela.trimmed().toLower());
    return it == indice().cend() ? nullptr : &todas()[*it];
}

namespace {

// A word of a statement's text: a name (a quoted one too) or one sign.
struct Palavra {
    QString texto;    // a name in lower case, or the sign
    bool nome = false;
    bool citado = false;   // "name" or [name]: never one of the language's words
    qsizetype de = 0, ate = 0;   // where it stands in the text
};

// A '[' that opens an index or an array's elements ("ARRAY['Domingo', …]", "(…)[1]", "a[2]"),
// not SQL Server's bracketed name: what comes before it is an expression.
bool indice(const QList<Palavra>& r) {
    if (r.isEmpty()) return false;
    const Palavra& p = r.last();
    if (!p.nome) return p.texto == u')' || p.texto == u']';
    return p.texto == QLatin1String("array");
}

// A refusal of the program's own text, as the declaration's other refusals: the user reads what he
// can do, the error file what was refused.
[[noreturn]] void ilegivel(const QString& porque, const QString& texto) {
    recusa::interna(QStringLiteral("donos"), QStringLiteral("Texto que a leitura de nomes não lê com certeza (%1)").arg(porque),
                    texto);
}

// One statement per text, as the bases read it: a ';' ends the text (only blanks may follow), and
// no word that starts another statement stands after the first one's start. SQL Server runs a
// batch whose statements no ';' parts ("SELECT … EXEC p", "SELECT … TRUNCATE TABLE t"), and a
// second statement would escape every check made of the first.
void umaInstrucao(const QList<Palavra>& p, const QString& texto) {
    const qsizetype n = p.size();
    const auto e = [&](qsizetype i, const char* w) {
        return i >= 0 && i < n && p[i].nome && !p[i].citado && p[i].texto == QLatin1String(w);
    };
    const auto sinal = [&](qsizetype i, char16_t c) { return i >= 0 && i < n && !p[i].nome && p[i].texto == QChar(c); };
    // Words that only start a statement of their own (or a batch's command).
    static const QSet<QString> so = {
        QStringLiteral("exec"),    QStringLiteral("execute"), QStringLiteral("drop"),    QStringLiteral("alter"),
        QStringLiteral("create"),  QStringLiteral("grant"),   QStringLiteral("revoke"),  QStringLiteral("deny"),
        QStringLiteral("declare"), QStringLiteral("commit"),  QStringLiteral("rollback"), QStringLiteral("savepoint"),
        QStringLiteral("use"),     QStringLiteral("go"),      QStringLiteral("waitfor"), QStringLiteral("dbcc"),
        QStringLiteral("backup"),  QStringLiteral("restore"), QStringLiteral("shutdown"), QStringLiteral("kill"),
        QStringLiteral("reconfigure"), QStringLiteral("bulk"), QStringLiteral("call"),   QStringLiteral("begin"),
        QStringLiteral("print"),   QStringLiteral("raiserror"), QStringLiteral("throw"), QStringLiteral("copy"),
        QStringLiteral("vacuum"),  QStringLiteral("analyze"), QStringLiteral("reset"),   QStringLiteral("discard"),
        QStringLiteral("listen"),  QStringLiteral("notify"),  QStringLiteral("do"),      QStringLiteral("comment"),
        QStringLiteral("reindex"), QStringLiteral("cluster"), QStringLiteral("refresh"), QStringLiteral("import"),
        QStringLiteral("load"),    QStringLiteral("prepare"), QStringLiteral("deallocate"), QStringLiteral("checkpoint")};
    const QString primeira = n > 0 && p[0].nome && !p[0].citado ? p[0].texto : QString();
    // A call's text: its name and its arguments; EXEC or CALL may stand first, or ODBC's "{CALL".
    const qsizetype inicio = (primeira == QLatin1String("exec") || primeira == QLatin1String("execute") ||
                              primeira == QLatin1String("call"))
                                 ? 1
                             : (sinal(0, u'{') && e(1, "call")) ? 2
                                                                : 0;
    int nivel = 0;
    int dml = 0;             // the statements' own writes at the outer level
    bool selecao = false;    // the outer SELECT of a WITH or an INSERT was read
    bool conflito = false;   // an upsert's ON CONFLICT was read: its DO is its own
    bool alteracao = false;  // an UPDATE was read: its SET is its own
    for (qsizetype i = 0; i < n; ++i) {
        if (sinal(i, u'(')) ++nivel;
        else if (sinal(i, u')')) --nivel;
        else if (sinal(i, u';')) {
            if (i + 1 < n) ilegivel(QStringLiteral("mais de uma instrução"), texto);
            continue;
        }
        if (i < inicio || !p[i].nome || p[i].citado) continue;
        const QString& w = p[i].texto;
        if (w == QLatin1String("conflict")) conflito = true;
        if (w == QLatin1String("update")) alteracao = true;
        // "ON CONFLICT … DO": an upsert, which the proof refuses by itself; EXEC('…') is refused
        // by the names' reader with its own reason.
        if (i > inicio && so.contains(w) && !(w == QLatin1String("do") && conflito) &&
            !(w == QLatin1String("exec") && sinal(i + 1, u'(')))
            ilegivel(QStringLiteral("palavra de outra instrução: %1").arg(w), texto);
        if (w == QLatin1String("set") && i > inicio && !alteracao)
            ilegivel(QStringLiteral("palavra de outra instrução: set"), texto);
        if (w == QLatin1String("truncate") && i > 0 && !sinal(i + 1, u'('))
            ilegivel(QStringLiteral("palavra de outra instrução: truncate"), texto);
        if (nivel != 0) continue;
        // A MERGE's WHEN … THEN UPDATE, DELETE, INSERT are its own.
        if (primeira == QLatin1String("merge")) continue;
        const bool escrita =
            w == QLatin1String("insert") || w == QLatin1String("merge") ||
            (w == QLatin1String("delete") && !e(i - 1, "on") && !e(i - 1, "then")) ||
            (w == QLatin1String("update") && !e(i - 1, "for") && !e(i - 1, "key") && !e(i - 1, "on") &&
             !e(i - 1, "do") && !e(i - 1, "then") && !e(i - 1, "no"));
        if (escrita && ++dml > 1) ilegivel(QStringLiteral("mais de uma instrução"), texto);
        if (escrita && primeira != QLatin1String("with") && i > 0)
            ilegivel(QStringLiteral("mais de uma instrução"), texto);
        if (w == QLatin1String("select") && i > 0) {
            // After a set operator, the outer SELECT after a WITH's list or an INSERT's table.
            const bool operando = e(i - 1, "union") || e(i - 1, "except") || e(i - 1, "intersect") || e(i - 1, "minus") ||
                                  e(i - 1, "all") || e(i - 1, "distinct");
            const bool principal = !selecao && (primeira == QLatin1String("with") || primeira == QLatin1String("insert"));
            if (!operando && !principal) ilegivel(QStringLiteral("mais de uma instrução"), texto);
            if (!operando) selecao = true;
        }
    }
}

QList<Palavra> palavras(const QString& t, bool umaSo = true) {
    QList<Palavra> r;
    const qsizetype n = t.size();
    const auto letra = [](QChar c) { return c.isLetter() || c == u'_'; };
    // Oracle's V$ names; a '#' (SQL Server's temporary tables) is refused below.
    const auto resto = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = t[i];
        const qsizetype de = i, antes = r.size();
        // Where the word it read stands, once read.
        const auto marcar = qScopeGuard([&] {
            if (r.size() > antes) {
                r.last().de = de;
                r.last().ate = qMin(i, n);
            }
        });
        if (c.isSpace()) {
            ++i;
        } else if (c == u'#') {
            ilegivel(QStringLiteral("tabela temporária"), t);
        } else if (c == u'$' && i + 1 < n && t[i + 1].isDigit()) {
            // $1: a bound value, as the libpq path sends a marker (a dollar quote's tag never
            // starts with a digit).
            for (++i; i < n && t[i].isDigit();) ++i;
            r << Palavra{QStringLiteral("?")};
        } else if (c == u'$') {
            // $tag$ or $$: a string this reader does not end.
            ilegivel(QStringLiteral("cifrão fora de um nome"), t);
        } else if (c == u'\'') {
            // A string's prefix the base reads otherwise: E'\'' (escapes), U&'' (escapes),
            // q'[…]' (Oracle's own quotes).
            if (!r.isEmpty() && r.last().nome && !r.last().citado && i > 0 && t[i - 1].isLetter()) {
                const QString& antes = r.last().texto;
                if (antes == QLatin1String("e") || antes == QLatin1String("q") || antes == QLatin1String("nq"))
                    ilegivel(QStringLiteral("texto com prefixo"), t);
            }
            if (i > 0 && t[i - 1] == u'&') ilegivel(QStringLiteral("texto com prefixo"), t);
            // A value: nothing in it is a name.
            for (++i; i < n; ++i)
                if (t[i] == u'\'') {
                    if (i + 1 < n && t[i + 1] == u'\'') ++i;
                    else break;
                }
            ++i;
            r << Palavra{QStringLiteral("''")};
        } else if (c == u'-' && i + 1 < n && t[i + 1] == u'-') {
            // PostgreSQL ends a line's comment at a carriage return too, the others at the line's
            // end: a lone one leaves text that one base runs and another skips.
            while (i < n && t[i] != u'\n') {
                if (t[i] == u'\r' && (i + 1 >= n || t[i + 1] != u'\n'))
                    ilegivel(QStringLiteral("comentário terminado por um retorno de carro"), t);
                ++i;
            }
        } else if (c == u'/' && i + 1 < n && t[i + 1] == u'*') {
            const qsizetype f = t.indexOf(QLatin1String("*/"), i + 2);
            // PostgreSQL and SQL Server nest comments, Oracle does not: where one opens inside
            // another the bases end it apart.
            if (const qsizetype dentro = t.indexOf(QLatin1String("/*"), i + 2); dentro >= 0 && (f < 0 || dentro < f))
                ilegivel(QStringLiteral("comentário dentro de um comentário"), t);
            i = f < 0 ? n : f + 2;
        } else if (c == u'"' || (c == u'[' && i + 1 < n && letra(t[i + 1]) && !indice(r))) {
            // U&"…": a name with escapes, which the base reads otherwise.
            if (c == u'"' && i > 0 && t[i - 1] == u'&') ilegivel(QStringLiteral("nome com prefixo"), t);
            const QChar fim = c == u'"' ? u'"' : u']';
            const qsizetype f = t.indexOf(fim, i + 1);
            const qsizetype ate = f < 0 ? n : f;
            // A bracket is SQL Server's name only; elsewhere it opens an index whose expression
            // the base runs ("a[f(x)]"): what stands inside one must be a plain name either way.
            if (c == u'[')
                for (qsizetype k = i + 1; k < ate; ++k)
                    if (!resto(t[k]) && t[k] != u' ') ilegivel(QStringLiteral("colchetes que não guardam um nome"), t);
            r << Palavra{t.mid(i + 1, ate - i - 1).toLower(), true, true};
            i = ate + 1;
        } else if (letra(c)) {
            qsizetype f = i + 1;
            while (f < n && resto(t[f])) ++f;
            r << Palavra{t.mid(i, f - i).toLower(), true};
            i = f;
        } else if (c.isDigit()) {
            while (i < n && (t[i].isLetterOrNumber() || t[i] == u'.')) ++i;
            r << Palavra{QStringLiteral("0")};
        } else if (c == u':' && i + 1 < n && t[i + 1] == u':') {
            r << Palavra{QStringLiteral("::")};
            i += 2;
        } else if (c == u':' || c == u'@') {
            // A bound parameter's name (":x", "@x"): a value. Where the base binds none, the sign
            // is an operator (PostgreSQL's "@x", a slice's "[1:x]") and a name before a parenthesis
            // is a call it runs: not read as a value.
            ++i;
            while (i < n && resto(t[i])) ++i;
            qsizetype k = i;
            while (k < n && t[k].isSpace()) ++k;
            if (k < n && t[k] == u'(' && i > de + 1) ilegivel(QStringLiteral("parâmetro seguido de parênteses"), t);
            r << Palavra{QStringLiteral("?")};
        } else {
            r << Palavra{QString(c)};
            ++i;
        }
    }
    if (umaSo) umaInstrucao(r, t);
    return r;
}

// The language's own words and functions, in the three dialects the texts are written for, and
// the types a cast names: a name of these before a parenthesis is not a call to the base's.
const QSet<QString>& daLinguagem() {
    static const QSet<QString> s = [] {
        QSet<QString> r;
        for (const char* w :
             {// words
              "select", "from", "where", "and", "or", "not", "in", "exists", "any", "some", "all", "as", "on", "using", "values",
              "set", "into", "join", "inner", "left", "right", "full", "outer", "cross", "lateral", "union", "except",
              "intersect", "minus", "distinct", "top", "with", "recursive", "over", "partition", "filter", "within", "group",
              "order", "by", "having", "limit", "offset", "fetch", "case", "when", "then", "else", "end", "is", "null",
              "between", "like", "ilike", "similar", "escape", "row", "returning", "table", "only", "for", "update",
              "delete", "insert", "merge", "like", "array", "interval", "key", "asc", "desc", "nulls", "first", "last",
              "nolock", "updlock", "rowlock", "holdlock",
              // functions
              "count", "sum", "avg", "min", "max", "coalesce", "nullif", "greatest", "least", "cast", "convert", "try_convert",
              "isnull", "nvl", "nvl2", "decode", "iif", "extract", "substring", "substr", "trim", "ltrim", "rtrim", "btrim",
              "upper", "lower", "initcap", "length", "len", "char_length", "replace", "translate", "position", "strpos",
              "instr", "charindex", "patindex", "left", "right", "lpad", "rpad", "concat", "concat_ws", "overlay", "reverse",
              "split_part", "string_agg", "array_agg", "listagg", "string_to_array", "array_to_string", "unnest",
              "regexp_replace", "regexp_split_to_table", "regexp_split_to_array", "regexp_matches", "regexp_match",
              "regexp_substr", "regexp_like", "md5", "chr", "char", "nchar", "ascii", "format", "str", "space", "replicate",
              "round", "trunc", "truncate", "floor", "ceil", "ceiling", "abs", "sign", "mod", "power", "sqrt", "exp", "ln",
              "log", "now", "getdate", "sysdate", "current_timestamp", "clock_timestamp", "date_trunc", "date_part",
              "dateadd", "datediff", "datepart", "datename", "day", "month", "year", "age", "make_date", "make_timestamp",
              "to_char", "to_date", "to_number", "to_timestamp", "add_months", "last_day", "months_between", "isnumeric",
              "isdate", "row_number", "rank", "dense_rank", "lag", "lead", "first_value", "last_value", "ntile",
              "generate_series", "bool_and", "bool_or", "every", "jsonb_build_object", "json_build_object", "to_jsonb",
              "jsonb_populate_record", "pg_sleep", "set_config", "current_setting", "scope_identity", "ident_current",
              "object_id", "newid", "uuid", "bitand",
              // types
              "varchar", "nvarchar", "varchar2", "nvarchar2", "character", "numeric", "decimal", "number", "integer",
              "int", "bigint", "smallint", "float", "real", "double", "date", "time", "timestamp", "datetime", "datetime2",
              "smalldatetime", "bit", "boolean", "text", "bpchar", "money"})
            r.insert(QString::fromLatin1(w));
        return r;
    }();
    return s;
}

// The catalogues every base answers for itself (Oracle's DUAL and parameters, SQL Server's
// objects and indexes): read, never written, by the data access layer's checks.
bool doSistema(const QString& esquema, const QString& nome) {
    static const QSet<QString> nomes = {QStringLiteral("dual"), QStringLiteral("sysobjects"), QStringLiteral("sysindexes"),
                                        QStringLiteral("nls_database_parameters")};
    return (esquema.isEmpty() || esquema == QLatin1String("sys")) && nomes.contains(nome);
}

// The schemas a name may carry: the base's own (SQL Server's "dbo.", PostgreSQL's "public."). Any other (a
// catalogue's functions run texts of their own: pg_catalog.query_to_xml('SELECT …')) is refused.
void esquemaConhecido(const QString& esquema, const QString& nome, const QString& texto) {
    if (esquema.isEmpty() || esquema == QLatin1String("dbo") || esquema == QLatin1String("public") ||
        (esquema == QLatin1String("sys") && doSistema(esquema, nome)))
        return;
    ilegivel(QStringLiteral("esquema %1").arg(esquema), texto);
}

// The words that start a statement: a text starting with another is a call.
const QSet<QString>& instrucoes() {
    static const QSet<QString> s = {QStringLiteral("select"), QStringLiteral("insert"),   QStringLiteral("update"),
                                    QStringLiteral("delete"), QStringLiteral("with"),     QStringLiteral("merge"),
                                    QStringLiteral("table"),  QStringLiteral("truncate"), QStringLiteral("lock")};
    return s;
}

// The words after which a FROM's list of tables has ended.
const QSet<QString>& fimDaLista() {
    static const QSet<QString> s = {
        QStringLiteral("where"),  QStringLiteral("group"),     QStringLiteral("order"),  QStringLiteral("having"),
        QStringLiteral("union"),  QStringLiteral("except"),    QStringLiteral("intersect"), QStringLiteral("minus"),
        QStringLiteral("limit"),  QStringLiteral("offset"),    QStringLiteral("fetch"),  QStringLiteral("for"),
        QStringLiteral("window"), QStringLiteral("returning"), QStringLiteral("values"), QStringLiteral("set"),
        QStringLiteral("select")};
    return s;
}

}  // namespace

QStringList objetos(const QString& texto) {
    const QList<Palavra> p = palavras(texto);
    const qsizetype n = p.size();
    const auto e = [&](qsizetype i, const char* w) { return i >= 0 && i < n && p[i].nome && !p[i].citado && p[i].texto == QLatin1String(w); };
    const auto sinal = [&](qsizetype i, const char* s) { return i >= 0 && i < n && !p[i].nome && p[i].texto == QLatin1String(s); };
    // The parenthesis that closes the one at i.
    const auto fecha = [&](qsizetype i) {
        int nivel = 0;
        for (qsizetype j = i; j < n; ++j) {
            if (sinal(j, "(")) ++nivel;
            else if (sinal(j, ")") && --nivel == 0) return j;
        }
        return n;
    };
    // The names the text's own WITH gives: "x AS (" and "x (a, b) AS (".
    QSet<QString> proprios;
    for (qsizetype i = 0; i + 2 < n; ++i) {
        if (!p[i].nome) continue;
        if (e(i + 1, "as") && sinal(i + 2, "(")) proprios.insert(p[i].texto);
        else if (sinal(i + 1, "(")) {
            const qsizetype f = fecha(i + 1);
            if (e(f + 1, "as") && sinal(f + 2, "(")) proprios.insert(p[i].texto);
        }
    }
    // A name of its own WITH that is a declared one's: the base reads the WITH's, a reader that
    // skips it would miss the declared one the WITH reads.
    for (const QString& proprio : proprios)
        if (de(proprio) || chamada(proprio)) ilegivel(QStringLiteral("WITH com o nome de %1").arg(proprio), texto);
    QStringList r;
    const auto juntar = [&r](const QString& nome) {
        if (!r.contains(nome)) r << nome;
    };
    // A name, qualified or not, from i: its last part (and where it ends).
    const auto nomeEm = [&](qsizetype& i, QString* esquema) {
        QString nome = p[i].texto;
        *esquema = QString();
        while (sinal(i + 1, ".") && i + 2 < n && p[i + 2].nome) {
            if (esquema->isEmpty()) *esquema = nome;
            i += 2;
            nome = p[i].texto;
        }
        esquemaConhecido(*esquema, nome, texto);
        return nome;
    };
    qsizetype i = 0;
    if (n > 0 && p[0].nome && !(instrucoes().contains(p[0].texto) && !p[0].citado)) {
        // A call: its name, after EXEC or CALL.
        if (e(0, "exec") || e(0, "execute") || e(0, "call")) ++i;
        if (i < n && p[i].nome) {
            QString esquema;
            juntar(nomeEm(i, &esquema));
            ++i;
        }
    }
    QList<QString> abertos;           // the name before each open parenthesis
    QSet<int> listas;                 // the levels at which a FROM's list is open
    bool objeto = false;              // the next name is a table's, a view's or a function's
    for (; i < n; ++i) {
        const Palavra& w = p[i];
        const int nivel = int(abertos.size());
        if (!w.nome) {
            if (w.texto == u'(') {
                abertos << (i > 0 && p[i - 1].nome ? p[i - 1].texto : QString());
                // FROM (a JOIN b ON …), ONLY (a): a table in parentheses follows, where a
                // subquery's SELECT, WITH or VALUES does not.
                if (objeto && (sinal(i + 1, "(") || (i + 1 < n && p[i + 1].nome && !e(i + 1, "select") &&
                                                    !e(i + 1, "with") && !e(i + 1, "values"))))
                    continue;
            } else if (w.texto == u')') {
                listas.remove(nivel);
                if (!abertos.isEmpty()) abertos.removeLast();
            } else if (w.texto == u',') {
                objeto = listas.contains(nivel);
                continue;
            }
            objeto = false;
            continue;
        }
        if (!w.citado) {
            const QString& t = w.texto;
            if (t == QLatin1String("from")) {
                static const QSet<QString> comFrom = {QStringLiteral("extract"), QStringLiteral("substring"),
                                                      QStringLiteral("trim"), QStringLiteral("overlay"),
                                                      QStringLiteral("position")};
                // EXTRACT(day FROM x), IS DISTINCT FROM x: an expression follows.
                if ((!abertos.isEmpty() && comFrom.contains(abertos.last())) || e(i - 1, "distinct")) continue;
                listas.insert(nivel);
                objeto = true;
                continue;
            }
            // EXEC('…'): a text the base runs, which no reader reads here.
            if ((t == QLatin1String("exec") || t == QLatin1String("execute")) && sinal(i + 1, "("))
                ilegivel(QStringLiteral("EXEC de um texto"), texto);
            // TRUNCATE and LOCK: a list of tables.
            if ((t == QLatin1String("truncate") || t == QLatin1String("lock")) && (i == 0 || sinal(i - 1, ";"))) {
                listas.insert(nivel);
                objeto = true;
                continue;
            }
            // INSERT and MERGE with or without INTO; DELETE … USING, MERGE … USING read a table too;
            // TABLE x is SELECT * FROM x where a statement or a set operator's operand starts.
            if (t == QLatin1String("join") || t == QLatin1String("into") || (t == QLatin1String("delete") && !e(i - 1, "then")) ||
                t == QLatin1String("insert") || t == QLatin1String("merge") ||
                (t == QLatin1String("using") && !sinal(i + 1, "(")) ||
                (t == QLatin1String("table") && (i == 0 || sinal(i - 1, "(") || e(i - 1, "union") || e(i - 1, "except") ||
                                                 e(i - 1, "intersect") || e(i - 1, "all") || e(i - 1, "distinct"))) ||
                (t == QLatin1String("update") && !e(i - 1, "for") && !e(i - 1, "key") && !e(i - 1, "on") && !e(i - 1, "do") &&
                 !e(i - 1, "then"))) {
                objeto = true;
                continue;
            }
            if (objeto && (t == QLatin1String("lateral") || t == QLatin1String("only") || t == QLatin1String("from") ||
                           t == QLatin1String("into") || t == QLatin1String("table")))
                continue;
            // UPDATE TOP (10) t, DELETE TOP (10) FROM t: the count is no table.
            if (objeto && t == QLatin1String("top") && sinal(i + 1, "(")) {
                i = fecha(i + 1);
                continue;
            }
            if (fimDaLista().contains(t)) listas.remove(nivel);
        }
        const bool chama = sinal(i + 1, "(");
        if (objeto) {
            objeto = false;
            QString esquema;
            const QString nome = nomeEm(i, &esquema);
            if (sinal(i + 1, "(") && daLinguagem().contains(nome) && esquema.isEmpty() && !chamada(nome)) continue;   // FROM generate_series(...)
            if (!doSistema(esquema, nome) && !proprios.contains(nome)) juntar(nome);
            continue;
        }
        if (!chama) continue;
        // A function's call: not a type after "::", not Oracle's outer join "(+)", not a name of
        // the text's own WITH, not one of the language's own.
        if (sinal(i - 1, "::") || (sinal(i + 2, "+") && sinal(i + 3, ")"))) continue;
        // Nor an alias's list of columns, "(VALUES ...) v(a, b)" or "AS v(a, b)", nor a type after
        // AS (CAST(x AS numeric(10, 2))): no call stands there.
        if (sinal(i - 1, ")") || e(i - 1, "as")) continue;
        QString esquema;
        if (sinal(i - 1, ".") && i >= 2 && p[i - 2].nome) esquema = p[i - 2].texto;
        esquemaConhecido(esquema, w.texto, texto);
        // A name of the text's own WITH is a call wherever it is not the WITH's own head
        // ("x (a, b) AS (…)"): the base runs the function of that name.
        if (proprios.contains(w.texto) && esquema.isEmpty()) {
            const qsizetype f = fecha(i + 1);
            if (e(f + 1, "as") && sinal(f + 2, "(")) continue;
        }
        if (doSistema(esquema, w.texto)) continue;
        // A function of the language's that the base declares as its own (RTRIM of char) is the
        // base's: the parser finds it as a call.
        if (esquema.isEmpty() && !w.citado && daLinguagem().contains(w.texto) && !chamada(w.texto)) continue;
        juntar(w.texto);
    }
    return r;
}

bool doCatalogo(const QString& nome) { return doSistema(QString(), nome.trimmed().toLower()); }

bool daLinguagem(const QString& nome) { return daLinguagem().contains(nome.trimmed().toLower()); }

QStringList desconhecidos(const QString& texto) {
    QStringList r;
    for (const QString& o : objetos(texto))
        if (!de(o) && !chamada(o)) r << o;
    return r;
}

QStringList nomeadas(const QString& texto) {
    QStringList r;
    const auto juntar = [&r](const QString& t) {
        if (const Declaracao* d = de(t); d && d->temDono() && !r.contains(d->tabela)) r << d->tabela;
    };
    for (const QString& o : objetos(texto)) {
        juntar(o);
        if (const Chamada* c = chamada(o); c && c->temDono())
            for (const QString& t : c->alcanca) juntar(t);
    }
    return r;
}

QStringList gravadas(const QString& texto) {
    QStringList t = escritas(texto);
    if (const Chamada* c = chamada(argumentos(texto).nome)) t += c->grava;
    return t;
}

QStringList escritas(const QString& texto, Leitura leitura) {
    const QList<Palavra> p = palavras(texto, leitura == Leitura::Texto);
    const qsizetype n = p.size();
    const auto e = [&](qsizetype i, const char* w) { return i >= 0 && i < n && p[i].nome && !p[i].citado && p[i].texto == QLatin1String(w); };
    QStringList r;
    // A name, qualified or not, from i: its last part; -1 for none.
    const auto nome = [&](qsizetype i) -> qsizetype {
        // ONLY a, ONLY (a)
        if (e(i, "only")) ++i;
        if (e(i - 1, "only") && i < n && !p[i].nome && p[i].texto == u'(') ++i;
        if (i < 0 || i >= n || !p[i].nome) return -1;
        while (i + 2 < n && !p[i + 1].nome && p[i + 1].texto == u'.' && p[i + 2].nome) i += 2;
        return i;
    };
    const auto juntar = [&](qsizetype i) {
        if (i >= 0 && !r.contains(p[i].texto)) r << p[i].texto;
    };
    for (qsizetype i = 0; i < n; ++i) {
        // TRUNCATE [TABLE] a, b: every table of its list.
        if (e(i, "truncate") && (i == 0 || (!p[i - 1].nome && p[i - 1].texto == u';'))) {
            qsizetype j = e(i + 1, "table") ? i + 2 : i + 1;
            for (;;) {
                const qsizetype a = nome(j);
                juntar(a);
                if (a < 0) break;
                j = a + 1;
                if (j < n && !p[j].nome && p[j].texto == u'*') ++j;
                if (j >= n || p[j].nome || p[j].texto != u',') break;
                ++j;
            }
            continue;
        }
        qsizetype alvo = -1;
        // INSERT and MERGE with or without INTO (SQL Server takes both).
        if (e(i, "insert") || e(i, "merge")) alvo = e(i + 1, "into") ? i + 2 : i + 1;
        // Not a MERGE's DELETE of its own row.
        else if (e(i, "delete") && !e(i - 1, "then")) alvo = i + 1;
        // Not FOR [NO KEY] UPDATE, ON UPDATE, nor an upsert's or a MERGE's UPDATE SET of its own row.
        else if (e(i, "update") && !e(i - 1, "for") && !e(i - 1, "key") && !e(i - 1, "on") && !e(i + 1, "set"))
            alvo = i + 1;
        if (alvo < 0 || alvo >= n) continue;
        // TOP (n) of SQL Server's UPDATE, DELETE and INSERT; then DELETE's FROM.
        if (e(alvo, "top") && alvo + 1 < n && !p[alvo + 1].nome && p[alvo + 1].texto == u'(') {
            int nivel = 0;
            for (++alvo; alvo < n; ++alvo) {
                if (!p[alvo].nome && p[alvo].texto == u'(') ++nivel;
                else if (!p[alvo].nome && p[alvo].texto == u')' && --nivel == 0) break;
            }
            ++alvo;
        }
        if (e(i, "delete") && e(alvo, "from")) ++alvo;
        juntar(nome(alvo));
    }
    return r;
}

QList<Alvo> alvos(const QString& texto) {
    const QList<Palavra> p = palavras(texto);
    const qsizetype n = p.size();
    const auto e = [&](qsizetype i, const char* w) { return i >= 0 && i < n && p[i].nome && !p[i].citado && p[i].texto == QLatin1String(w); };
    const auto sinal = [&](qsizetype i, const char* s) { return i >= 0 && i < n && !p[i].nome && p[i].texto == QLatin1String(s); };
    // Each word's depth in parentheses: a parenthesis stands at the depth outside it.
    QList<int> nivel(n);
    for (qsizetype i = 0, k = 0; i < n; ++i) {
        if (sinal(i, ")")) --k;
        nivel[i] = int(k);
        if (sinal(i, "(")) ++k;
    }
    QList<Alvo> r;
    for (qsizetype i = 0; i < n; ++i) {
        Alvo a;
        qsizetype alvo = -1;
        if (e(i, "insert") || e(i, "merge")) {
            a.tipo = e(i, "insert") ? Alvo::Tipo::Inclusao : Alvo::Tipo::Mescla;
            alvo = e(i + 1, "into") ? i + 2 : i + 1;
        } else if (e(i, "delete")) {
            a.tipo = Alvo::Tipo::Exclusao;
            alvo = i + 1;
        } else if (e(i, "update") && !e(i - 1, "for") && !e(i - 1, "on") && !e(i + 1, "set")) {
            a.tipo = Alvo::Tipo::Alteracao;
            alvo = i + 1;
        } else {
            continue;
        }
        // As escritas reads it: TOP (n), DELETE's FROM, ONLY, a qualified name's last part.
        if (e(alvo, "top") && sinal(alvo + 1, "(")) {
            for (++alvo; alvo < n && !(sinal(alvo, ")") && nivel[alvo] == nivel[i]); ++alvo) {}
            ++alvo;
        }
        if (a.tipo == Alvo::Tipo::Exclusao && e(alvo, "from")) ++alvo;
        if (e(alvo, "only")) ++alvo;
        if (alvo >= n || !p[alvo].nome) continue;
        while (sinal(alvo + 1, ".") && alvo + 2 < n && p[alvo + 2].nome) alvo += 2;
        a.tabela = p[alvo].texto;
        // The statement ends where its parenthesis closes, or with the text.
        qsizetype fim = i + 1;
        while (fim < n && nivel[fim] >= nivel[i]) ++fim;
        const qsizetype fimDoTexto = fim < n ? p[fim].de : texto.size();
        const auto ate = [&](qsizetype de) { return texto.mid(p[de].de, fimDoTexto - p[de].de).trimmed(); };
        const qsizetype k = alvo + 1;
        if (a.tipo == Alvo::Tipo::Exclusao) {
            // Nothing else between the table and its WHERE: an alias or USING would change what it names.
            if (k == fim) a.lida = true;
            else if (e(k, "where")) a.onde = ate(k), a.lida = true;
        } else if (a.tipo == Alvo::Tipo::Alteracao && e(k, "set")) {
            a.lida = true;
            // Its assignments, "column = value" between commas of its own level: each column and
            // the value it is set to, as written (one row of values).
            QStringList valores;
            qsizetype de = k + 1;
            const auto atribuicao = [&](qsizetype ate) {
                // A column (its table's name before it allowed), '=', and a value.
                qsizetype j = de;
                if (!(j < ate && p[j].nome)) return false;
                while (sinal(j + 1, ".") && j + 2 < ate && p[j + 2].nome) j += 2;
                if (!sinal(j + 1, "=") || j + 2 >= ate) return false;
                a.colunas << p[j].texto;
                valores << texto.mid(p[j + 2].de, p[ate - 1].ate - p[j + 2].de).trimmed();
                return true;
            };
            qsizetype j = k + 1;
            for (; j < fim; ++j) {
                if (nivel[j] != nivel[i]) continue;
                if (e(j, "where")) {
                    a.onde = ate(j);
                    break;
                }
                if (sinal(j, ",")) {
                    if (!atribuicao(j)) a.lida = false;
                    de = j + 1;
                }
                // Other tables joined, or another statement: the WHERE would not say which rows.
                if (e(j, "from") || e(j, "returning") || sinal(j, ";")) {
                    a.lida = false;
                    break;
                }
            }
            if (a.lida && !atribuicao(qMin(j, fim))) a.lida = false;
            if (a.lida) a.valores << valores;
            else a.colunas.clear();
        } else if (a.tipo == Alvo::Tipo::Inclusao && sinal(k, "(")) {
            // INSERT INTO t (columns) VALUES (…), (…) and nothing after.
            qsizetype j = k + 1;
            bool ok = true;
            while (ok) {
                ok = j < n && p[j].nome;
                if (ok) a.colunas << p[j++].texto;
                if (sinal(j, ",")) ++j;
                else break;
            }
            ok = ok && sinal(j, ")") && e(j + 1, "values");
            j += 2;
            while (ok) {
                ok = sinal(j, "(");
                if (!ok) break;
                const int dentro = nivel[j] + 1;
                QStringList linha;
                qsizetype de = ++j;
                for (; j < n && nivel[j] >= dentro; ++j)
                    if (nivel[j] == dentro && sinal(j, ",")) {
                        linha << texto.mid(p[de].de, p[j].de - p[de].de).trimmed();
                        de = j + 1;
                    }
                ok = sinal(j, ")") && de < j;
                if (!ok) break;
                linha << texto.mid(p[de].de, p[j].de - p[de].de).trimmed();
                ok = linha.size() == a.colunas.size() && !linha.contains(QString());
                a.valores << linha;
                if (!sinal(++j, ",")) break;
                ++j;
            }
            a.lida = ok && j == fim;
            if (!a.lida) a.colunas.clear(), a.valores.clear();
        }
        r << a;
    }
    return r;
}

bool leituraTravada(const QString& texto) {
    static const QSet<QString> dicas = {QStringLiteral("updlock"),  QStringLiteral("xlock"),         QStringLiteral("holdlock"),
                                        QStringLiteral("tablock"),  QStringLiteral("tablockx"),      QStringLiteral("paglock"),
                                        QStringLiteral("serializable"), QStringLiteral("repeatableread"),
                                        QStringLiteral("readcommittedlock")};
    static const QSet<QString> depoisDoFor = {QStringLiteral("update"), QStringLiteral("share"), QStringLiteral("no"),
                                              QStringLiteral("key")};
    const QList<Palavra> p = palavras(texto);
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (!p[i].nome || p[i].citado) continue;
        const QString& w = p[i].texto;
        if (dicas.contains(w) || (i == 0 && w == QLatin1String("lock"))) return true;
        if (w == QLatin1String("for") && i + 1 < p.size() && p[i + 1].nome && !p[i + 1].citado && depoisDoFor.contains(p[i + 1].texto))
            return true;
    }
    return false;
}

QStringList chamadasComDono(const QString& texto) {
    QStringList r;
    for (const QString& o : objetos(texto))
        if (const Chamada* c = chamada(o); c && c->temDono()) r << c->nome;
    return r;
}

QString valorDoArgumento(const QString& escrito) {
    const QString a = escrito.trimmed();
    if (a.size() >= 2 && a.startsWith(u'\'') && a.endsWith(u'\''))
        return a.mid(1, a.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")).trimmed();
    return a;
}

Argumentos argumentos(const QString& texto) {
    Argumentos r;
    static const QRegularExpression cabeca(QStringLiteral("^\\s*(?:(?:EXEC|EXECUTE|CALL)\\s+)?([A-Za-z_][A-Za-z0-9_$#.]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cabeca.match(texto);
    if (!m.hasMatch() || instrucoes().contains(m.captured(1).toLower())) return r;
    r.nome = m.captured(1).toLower();
    const QString resto = texto.mid(m.capturedEnd(1));
    if (resto.trimmed().isEmpty()) return r;
    QString atual;
    int nivel = 0;
    bool aspas = false;
    for (const QChar c : resto) {
        if (c == u'\'') aspas = !aspas;   // a doubled quote closes and opens again
        else if (!aspas && c == u'(') ++nivel;
        else if (!aspas && c == u')') --nivel;
        if (!aspas && nivel == 0 && c == u',') {
            r.valores << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    r.valores << atual.trimmed();
    return r;
}

namespace {
[[noreturn]] void recusar(const QString& porque) { recusa::interna(QStringLiteral("donos"), porque); }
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
// 'regra' the rule's condition on a row's columns, its text and whether it keeps no row.
using CondicaoDaRegra = std::function<std::pair<QString, bool>(const visibilidade::Colunas&)>;
QString condicaoDe(const CondicaoDaRegra& regra, const Declaracao& d, const QString& alias, int nivel) {
    const QString prefixo = alias.isEmpty() ? QString() : alias + u'.';
    QStringList partes;
    const QString adm = d.administradoras.isEmpty() ? QString() : prefixo + d.administradoras.first();
    const QString loja = d.lojas.isEmpty() ? QString() : prefixo + d.lojas.first();
    if (!adm.isEmpty() || !loja.isEmpty()) {
        const auto [texto, nada] = regra({adm, loja});
        // A registry row of no administrator (an origin of the stores' own files) is the
        // company's: whoever holds its window's option sees and keeps it.
        if (loja.isEmpty() && !adm.isEmpty() && !texto.isEmpty())
            partes << QStringLiteral("(%1 IS NULL OR %2)").arg(adm, texto);
        else if (nada)
            return texto;
        else if (!texto.isEmpty())
            partes << texto;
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
    const CondicaoDaRegra daRegra = [&regra](const visibilidade::Colunas& c) {
        const visibilidade::Regra::Condicao r = regra.condicao(c);
        return std::pair<QString, bool>(r.texto, r.nada);
    };
    return condicaoDe(daRegra, porColunas(tabela), alias, 1);
}

}  // namespace donos
