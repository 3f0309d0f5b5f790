// The company-wide registries' columns, each classified once: "Admin"'s or any holder's.
#include "session/DonosColunas.h"

#include <QHash>

namespace donos {

namespace {

ColunasDaEmpresa tabela(const char* nome, QStringList registros, QStringList doAdmin, QStringList deQualquer) {
    ColunasDaEmpresa c{QString::fromLatin1(nome), std::move(registros), {}, {}};
    for (const QString& x : doAdmin) c.doAdmin << x.toLower();
    for (const QString& x : deQualquer) c.deQualquer << x.toLower();
    return c;
}

QList<ColunasDaEmpresa> classificar() {
    // The change stamps every write sets (a local: the classification may be read during another
    // file's static initialisation).
    const QStringList kCarimbos = {QStringLiteral("usuario_altr"), QStringLiteral("data_hora_altr")};
    QList<ColunasDaEmpresa> t;
    // The exports: the executable a schedule finds the row by, the folder the files go to, the
    // sequence they are numbered by, the program the client starts, the flag bit every
    // administrator's rows are read as exported by, and the file name the exporter writes; and who
    // last wrote the program's columns, which the base keeps itself.
    t << tabela("cnc_arquivos_saida", {"frm_Cad_ArqSaida_1"},
                {"arqs_nome_executavel", "arqs_path_saida", "arqs_ultimo_sequencial", "arqs_f_proc_local",
                 "arqs_path_executavel", "arqs_num_exportador", "arqs_nome_arquivo", "usuario_colunas_admin"},
                QStringList{"arqs_nome_exportacao", "arqs_descricao"} + kCarimbos);
    // The origins: the folders the processor reads from and writes to, its sequence, the program
    // the server runs, and whose files they are; and who last wrote the folders and the program,
    // which the base keeps itself.
    t << tabela("cnc_origem_arquivo", {"frm_Cad_OrigemArq_1"},
                {"or_path_entrada", "or_path_saida", "or_sequencial", "or_nome_executavel", "or_path_executavel",
                 "adm_codigo_admin", "usuario_colunas_admin"},
                QStringList{"or_codigo", "or_nome", "or_segunda", "or_terca", "or_quarta", "or_quinta", "or_sexta",
                            "or_sabado", "or_domingo", "or_loja", "or_prioridade", "or_arquivos_dia", "or_ind_ativa",
                            "usuario_altr"});
    // The configuration entries: by row (entradaDoAdmin), not by column.
    t << tabela("cnc_configuracao", {"frm_Cad_Config_1"}, {},
                QStringList{"tipo_config", "configuracao", "valor_config"} + kCarimbos);
    // The reference tables: names and codes every administrator's rows are read with.
    t << tabela("cnc_acquirer", {"frm_Cad_Acquirer_1"}, {}, QStringList{"acq_codigo_acquirer", "acq_nome_van"} + kCarimbos);
    t << tabela("cnc_produto", {"frm_Cad_Prod_1"}, {},
                QStringList{"prod_codigo", "prod_nome_produto", "prod_descricao_produto", "prod_tipo_receita",
                            "prod_int_cpag"} + kCarimbos);
    t << tabela("cnc_tipo_ajuste", {"frm_Cad_Tipo_Ajuste_1"}, {}, {"ta_codigo", "ta_descricao"});
    t << tabela("cnc_tipo_loja", {"frm_Cad_TL_1"}, {},
                QStringList{"tploj_codigo_interno_tp_loja", "tploj_tipo_loja", "tploj_descricao_tipo_loja"} + kCarimbos);
    t << tabela("cnc_tipo_operacao", {"frm_Cad_TO_1"}, {},
                QStringList{"tpop_codigo_interno_tp_oper", "tpop_tipo_operacao", "tpop_descricao_tipo_operacao"} + kCarimbos);
    t << tabela("cnc_feriado_bancario", {"frm_Cad_Feriado_1"}, {}, QStringList{"fer_data_feriado", "fer_descricao"} + kCarimbos);
    t << tabela("cnc_horario_verao", {"frm_Cad_HorVerao_1"}, {},
                QStringList{"horv_data_inicial", "horv_data_final"} + kCarimbos);
    t << tabela("cnc_aux_inst_financeira", {"frm_Cad_IF_1"}, {},
                QStringList{"if_codigo", "if_nome", "agencia", "conta_corrente", "conta_contabil_recebiveis_c",
                            "conta_contabil_recebiveis_d"} + kCarimbos);
    t << tabela("cnc_recebiveis_cdi", {"frm_Cad_CDI_Carga"}, {},
                QStringList{"nsu_cdi", "data_referencia", "prazo_dias", "taxa_di_dias_corridos", "taxa_di_dias_uteis"} +
                    kCarimbos);
    t << tabela("cnc_justificativa", {"frm_Cad_Just_1"}, {}, {"just_codigo", "just_desc", "just_habilitada"});
    // The hours the processors run in and the accounting close: when, not what nor where.
    t << tabela("cnc_janela_processamento", {"frm_Cad_JanelaProcessamento_1"}, {},
                {"janela_sequencial", "janela_hora_inicial", "janela_hora_final", "janela_segunda", "janela_terca",
                 "janela_quarta", "janela_quinta", "janela_sexta", "janela_sabado", "janela_domingo", "janela_ind_ativa",
                 "usuario_altr", "data_hora_alt"});
    t << tabela("cnc_fechamento_contabil", {"frm_Cad_FechamentoCont_1"}, {},
                QStringList{"fcont_sequencial", "fcont_data", "fcont_status", "fcont_status_proc"} + kCarimbos);
    return t;
}

// A name's words without accents, in capitals.
QString semAcentos(const QString& t) {
    QString r;
    for (const QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c.toUpper();
    return r;
}

}  // namespace

const QList<ColunasDaEmpresa>& colunasDaEmpresa() {
    static const QList<ColunasDaEmpresa> t = classificar();
    return t;
}

const ColunasDaEmpresa* colunasDoRegistro(const QString& janela) {
    for (const ColunasDaEmpresa& c : colunasDaEmpresa())
        if (c.registros.contains(janela)) return &c;
    return nullptr;
}

bool colunaDoAdmin(const QString& tabela, const QString& coluna) {
    const QString t = tabela.trimmed().toLower(), c = coluna.trimmed().toLower();
    for (const ColunasDaEmpresa& x : colunasDaEmpresa())
        if (x.tabela == t) return x.doAdmin.contains(c);
    return false;
}

bool entradaDeLista(qint64 tipo) { return tipo >= 601 && tipo <= 615; }

bool entradaDePolitica(qint64 tipo, const QString& nome) {
    // The password's validity, the attempts, the days without access, the expiry warning.
    if (tipo == 15 || tipo == 16 || tipo == 18 || tipo == 19) return true;
    static const char* const palavras[] = {"SENHA", "LOGIN", "LOGON", "SESS", "ACESSO", "TENTATIVA", "INATIVIDADE"};
    const QString n = semAcentos(nome);
    for (const char* p : palavras)
        if (n.contains(QLatin1String(p))) return true;
    return false;
}

}  // namespace donos
