// A registry's print, its search list and its export show a user no more than its window shows him: as
// RESTRITO (administrator 02, top stores 105 and 200), as SEMLOJA (administrator 01, no store)
// and as Admin, each printed and listed row is compared with what the window shows that user.
#include "Registros.h"
#include "support/ConsultaGravada.h"
#include "JanelaMostrada.h"
#include "ExportarCadastro.h"
#include "forms/KeyGrid.h"
#include "forms/ResultGrid.h"
#include "forms_registry/ListaVigencias.h"
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/accounting/frm_Cad_DCon_Loja_1.h"
#include "registries/administrators/CodOrigem.h"
#include "registries/files/CadastrosExportacao.h"
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "session/Donos.h"
#include "support/Checkout.h"
#include "support/UsuariosRestritos.h"
#include "platform/report/Document.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QTreeWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

class RegraImpressaoLista : public RegistrosComRelatorio {
protected:
    void SetUp() override {
        RegistrosComRelatorio::SetUp();
        db->exec(usuarios_restritos::kSql);
        db->exec(usuarios_restritos::kMatrizNorte);
    }
    void TearDown() override {
        globals::gsUsuario = "Admin";
        RegistrosComRelatorio::TearDown();
    }
    // The rows of the print a window asked for, run by the real engine on the stand-in with the
    // statement the window gave: each printed line's cells.
    QList<QStringList> linhasImpressas(const QString& modelo) {
        report::ReportEngine e;
        e.reset();
        e.setReportFileName(pastaDoCheckout() + "/Relatorios/" + modelo + "_PG.rpt");
        e.setFormula(0, "sistema = 'ZEL'");
        const QString sql = gravado("sqlQuery");
        if (!sql.isEmpty()) e.setSqlQuery(ConsultaGravada(sql));
        auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
        conexao->open(db->connectionString("zel_dados"));
        e.useConnection(conexao);
        const auto doc = e.produce();
        QList<QStringList> r;
        for (int i = 0; doc && i < doc->pageCount(); ++i)
            for (const QString& l : doc->pageText(i).split('\n')) r << l.split('\t');
        return r;
    }
    // The rows the last print read (none when it did not run): its recorded operations run again by the real engine on the
    // stand-in, and each row read named by 'colunas'.
    QSet<QString> linhasLidas(const QStringList& colunas);
};

const char* const kUsuarios[] = {"Admin", "RESTRITO", "SEMLOJA"};

}  // namespace

// The output files' print: every export, and of the document-type lists only those of the
// administrators the grid shows the user (one row each).
TEST_F(RegraImpressaoLista, ArquivosDeSaidaImprimeSoAsListasDaGrade) {
    const QStringList exportacoes = valor("SELECT string_agg(ArqS_Nome_Exportacao, ',') FROM cnc_arquivos_saida").split(',');
    ASSERT_FALSE(exportacoes.isEmpty());
    QSet<QString> vistasPeloAdmin;
    for (const char* usuario : kUsuarios) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        auto f = abrir<frm_Cad_ArqSaida_1>();
        const KeyGrid& g = *control<KeyGrid>(*f, "flgTpDocumento");
        QStringList daGrade;
        for (int r = 1; r < g.rowCount(); ++r) daGrade << "'" + g.texto(r, 1).trimmed() + "'";
        // The lists the grid would show him, by administrator name.
        QSet<QString> esperadas;
        if (!daGrade.isEmpty()) {
            const QString nomes = valor(
                "SELECT string_agg(DISTINCT trim(d.Adm_Nome_Administradora), '|') FROM cnc_assoc_tipo_documento t "
                "JOIN cnc_administradora d ON d.Adm_Codigo_Admin = t.Adm_Codigo_Admin WHERE t.Adm_Codigo_Admin IN (" +
                daGrade.join(',') + ")");
            for (const QString& n : nomes.split('|', Qt::SkipEmptyParts)) esperadas << n;
        }
        ops->clear();
        click(*f, "cmdImprime");
        QSet<QString> impressas;
        QString todas;
        for (const QStringList& l : linhasImpressas("REL_CR_ARQUIVOS_SAIDA")) {
            todas += l.join(' ') + '\n';
            if (l.size() >= 7 && exportacoes.contains(l[0].trimmed()) && !l[6].trimmed().isEmpty()) impressas << l[6].trimmed();
        }
        EXPECT_EQ(impressas, esperadas);
        for (const QString& e : exportacoes) EXPECT_TRUE(todas.contains(e)) << e.toStdString();
        if (QString(usuario) == "Admin") vistasPeloAdmin = impressas;
    }
    // The case shows something: Admin's print holds lists RESTRITO's does not.
    EXPECT_GT(vistasPeloAdmin.size(), 1);
}

// Origens de Arquivos › Localizar: the list holds exactly the origins the window finds for the
// user (his administrators' and those of none): each listed one it loads when chosen in the list,
// and each other one, typed by its name, it does not find.
TEST_F(RegraImpressaoLista, OrigensLocalizarListaSoAsQueAJanelaEncontra) {
    QMap<QString, QString> nomes;   // code -> name
    {
        odbc::Recordset rs = consulta("SELECT Or_Codigo, Or_Nome FROM cnc_origem_arquivo");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) nomes[rs.value(0).toString().trimmed()] = rs.value(1).toString().trimmed();
    }
    QMap<QString, int> listadas;
    for (const char* usuario : kUsuarios) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        auto f = abrir<frm_Cad_OrigemArq_1>();
        QWidget& w = *f;
        QStringList naLista;
        s->onModal([&naLista](QWidget& l) {
            odbc::Recordset rs = static_cast<RegistrySearch&>(l).recordset();
            for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) naLista << rs.valueAt(i, rs.indexOf("Or_Codigo")).toString().trimmed();
            click(l, "cmdSair");
        });
        click(w, "cmdLocalizar");
        listadas[usuario] = int(naLista.size());
        for (auto it = nomes.cbegin(); it != nomes.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            if (f->iModo() != 0) click(w, "cmdCancelar");
            if (naLista.contains(it.key())) {
                // An empty name box opens the list.
                type(w, "txtNomeOrigem", "");
                escolherNaLista("Or_Codigo", it.key());
                click(w, "cmdLocalizar");
                EXPECT_EQ(s->pendingModals(), 0);
                EXPECT_EQ(f->iModo(), 2) << s->last().text.toStdString();
            } else {
                // The name box takes 20 characters; an origin is found by the whole of its name.
                if (it.value().size() > 20) continue;
                type(w, "txtNomeOrigem", it.value());
                click(w, "cmdLocalizar");
                EXPECT_EQ(f->iModo(), 0);
            }
        }
    }
    // The case shows something: each restricted user's list is shorter than Admin's whole one.
    EXPECT_EQ(listadas["Admin"], nomes.size());
    EXPECT_LT(listadas["RESTRITO"], listadas["Admin"]);
    EXPECT_LT(listadas["SEMLOJA"], listadas["Admin"]);
}

namespace {

// The rows the print engine reads, as it reads them.
class LinhasLidas : public report::DataSource {
public:
    explicit LinhasLidas(odbc::ConnectionPtr c) : real_(std::move(c)) {}
    report::DataTable fetch(const QString& sql, const QList<QVariant>& valores) override {
        tabelas << real_.fetch(sql, valores);
        return tabelas.last();
    }
    QList<report::DataTable> tabelas;

private:
    report::OdbcDataSource real_;
};

// A registry window and what names a row of it in each of its outputs: the columns whose trimmed
// values, joined by "|", give the key the oracle gives for the rows the rule lets the user see.
struct Janela {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> abrir;
    const char* tabela;    // the registry's table, read as "t" by the oracle
    QString oraculo;        // the keys of its rows, "%1" the rule's condition on "t"
    QStringList lista;     // the search list's columns
    QStringList impressao; // the print's columns; none: no print
    int opcaoImpressao = -1;   // the print's layout, where the window asks
    QStringList exportacao;    // the export file's headers; none: no export
    // The rows the window itself shows once open (a list, a grid, a combo), made ready as the
    // user would (a type chosen, a store left); none: nothing of its own.
    std::function<QSet<QString>(QWidget&)> naJanela = {};
    // The oracle's keys read otherwise, where the owners are no columns (a program's arguments).
    std::function<QSet<QString>()> oraculoProprio = {};
};

// The codes a combo lists.
QSet<QString> doCombo(QWidget& w, const char* nome) {
    QSet<QString> r;
    auto* c = control<QComboBox>(w, nome);
    for (int i = 0; i < c->count(); ++i) r << c->itemData(i, Qt::UserRole).toString().trimmed();
    return r;
}
// The codes of a list of administrators (its hidden second column).
QSet<QString> daArvore(QWidget& w, const char* nome) {
    QSet<QString> r;
    auto* l = control<QTreeWidget>(w, nome);
    for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(1).trimmed();
    return r;
}
// The rows of a window's result grid, named by its grid.
odbc::Recordset daGrade(QWidget& w, const char* nome) {
    for (ResultGrid* g : w.findChildren<ResultGrid*>())
        if (g->findChild<QWidget*>(nome)) return g->recordset();
    ADD_FAILURE() << "no grid " << nome;
    return {};
}
// A type chosen in a combo by its code, and the combo left, as the export windows read it.
void escolherEDeixar(QWidget& w, const char* combo, int codigo) {
    auto* cb = control<QComboBox>(w, combo);
    cb->setCurrentIndex(cb->findData(codigo));
    emit cb->activated(cb->currentIndex());
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(cb, &saida);
}

QString chaveDe(const std::function<QVariant(const QString&)>& valor, const QStringList& colunas) {
    QStringList partes;
    for (const QString& c : colunas) {
        const QVariant v = valor(c);
        partes << v.toString().trimmed();
    }
    return partes.join('|');
}

QSet<QString> chaves(const odbc::Recordset& rs, const QStringList& colunas) {
    QSet<QString> r;
    if (!rs.isOpen()) return r;
    for (const QString& c : colunas)
        if (rs.indexOf(c) < 0) return {"<sem a coluna " + c + ">"};
    for (int i = 0; i < rs.recordCount(); ++i)
        r << chaveDe([&](const QString& c) { return rs.valueAt(i, rs.indexOf(c)); }, colunas);
    return r;
}

QSet<QString> chaves(const report::DataTable& t, const QStringList& colunas) {
    QSet<QString> r;
    for (const QString& c : colunas)
        if (t.indexOf(c) < 0) return {"<sem a coluna " + c + " em " + t.columns.join(',') + ">"};
    for (int i = 0; i < t.rowCount(); ++i) r << chaveDe([&](const QString& c) { return t.value(i, t.indexOf(c)); }, colunas);
    return r;
}

// The export file: a header line, then one line per row, each value between double quotes and
// the values joined by ";".
QSet<QString> chavesDoArquivo(const QString& caminho, const QStringList& colunas) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"<sem arquivo>"};
    const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    const auto campos = [](QString l) {
        if (l.startsWith('"') && l.endsWith('"')) l = l.mid(1, l.size() - 2);
        return l.split(QStringLiteral("\";\""));
    };
    if (linhas.isEmpty()) return {"<arquivo vazio>"};
    const QStringList cabecalho = campos(linhas.first());
    QSet<QString> r;
    for (const QString& c : colunas)
        if (!cabecalho.contains(c)) return {"<sem a coluna " + c + ">"};
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList v = campos(linhas[i]);
        r << chaveDe([&](const QString& c) { return QVariant(v.value(cabecalho.indexOf(c))); }, colunas);
    }
    return r;
}

}  // namespace

QSet<QString> RegraImpressaoLista::linhasLidas(const QStringList& colunas) {
    report::ReportEngine e;
    bool rodou = false;
    for (const report::Operation& o : *ops) {
        if (o.name == "reset") e.reset();
        else if (o.name == "reportFileName")
            e.setReportFileName(pastaDoCheckout() + "/Relatorios/" + o.text.section(QRegularExpression("[\\\\/]"), -1));
        else if (o.name == "parameter") e.setParameterField(o.position, o.text);
        else if (o.name == "formula") e.setFormula(o.position, o.text);
        else if (o.name == "selection") e.setSelectionFormula(o.text);
        else if (o.name == "sqlQuery") e.setSqlQuery(ConsultaGravada(o.text));
        else if (o.name == "run") rodou = true;
    }
    if (!rodou) return {};
    auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    conexao->open(db->connectionString("zel_dados"));
    auto lidas = std::make_shared<LinhasLidas>(conexao);
    e.useDataSource(lidas);
    e.produce();
    QSet<QString> r;
    for (const report::DataTable& t : lidas->tabelas) r.unite(chaves(t, colunas));
    return r;
}

// Every registry window whose rows are an administrator's or a store's, as RESTRITO and as
// SEMLOJA (and Admin, who sees all): the rows of its search list, of each print's data, of its
// export file and of the lists, grids and combos it shows itself (the export configuration and
// schedule, the replications) are exactly those the rule lets him see, each compared by its key
// with the rows of the registry's table the ownership declaration keeps for him.
TEST_F(RegraImpressaoLista, CadaCadastroImprimeListaEExportaSoOQueOUsuarioVe) {
    // The validity registries by their names, as each of their outputs shows them.
    const auto vigencias = [](const char* tabela) {
        return QString("SELECT DISTINCT trim(a.Adm_Nome_Administradora) || '|' || trim(l.Loj_Nome_Loja) || '|' || "
                       "trim(p.Prod_Nome_Produto) FROM %1 t JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin "
                       "JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja JOIN cnc_produto p ON p.Prod_Codigo = t.Prod_Codigo "
                       "WHERE %2").arg(tabela, "%1");
    };
    const QString kDCon = vigencias("cnc_dados_contabeis");
    // Two waiting exports of the schedule, one of RESTRITO's store and administrator, one of another
    // administrator: a row is his when every store (-l) and administrator (-m) its arguments name is.
    db->exec("INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, EVE_ID_EVENTO, "
             "Usuario_Incl) OVERRIDING SYSTEM VALUE VALUES "
             "(9001, 'CONTABIL', ' -a 1 -l 200 -m 02 -o 7', 1, 1, 'RESTRITO'), "
             "(9002, 'CONTABIL', ' -a 1 -l 200 -m 01,02 -o 7', 1, 1, 'ADMIN')");
    const auto agendamentosVistos = [this] {
        const visibilidade::Regra regra = visibilidade::Regra::atual();
        QSet<QString> r;
        odbc::Recordset rs =
            consulta("SELECT SEQ_EXP, JEXP_ARGUMENTOS FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO = 1", "zel_acesso");
        static const QRegularExpression lojas("(?:^|\\s)-l\\s+(\\S+)"), adms("(?:^|\\s)-m\\s+(\\S+)");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            const QString a = rs.value(1).toString();
            const QRegularExpressionMatch l = lojas.match(a), m = adms.match(a);
            bool dele = regra.todos();
            if (!dele && l.hasMatch() && m.hasMatch()) {
                dele = true;
                for (const QString& n : l.captured(1).split(',')) dele = dele && regra.lojas().contem(n.toInt());
                for (const QString& c : m.captured(1).split(',')) dele = dele && regra.administradoras().contem(c);
            }
            if (dele) r << rs.value(0).toString().trimmed();
        }
        return r;
    };
    const QStringList chaveDCon = {"Adm_Nome_Administradora", "Loj_Nome_Loja", "Prod_Nome_Produto"};
    const Janela janelas[] = {
        {"Administradoras", janela<frm_Cad_Adm_1>(), "cnc_administradora",
         "SELECT trim(t.Adm_Codigo_Admin) FROM cnc_administradora t WHERE %1", {"Adm_Codigo_Admin"}, {"Adm_Codigo_Admin"}},
        {"Produto X Administradora", janela<frm_Cad_Prod_Admin_1>(), "cnc_produto_admin",
         "SELECT trim(t.Adm_Codigo_Admin) || '|' || trim(t.Prod_Codigo) FROM cnc_produto_admin t WHERE %1",
         {"Adm_Codigo_Admin", "Prod_Codigo"}},
        {"Administradoras Externas", janela<frm_Cad_Admin_Externa_1>(), "cnc_admin_externa",
         "SELECT trim(t.AExt_Adm_Codigo_Externo) || '|' || trim(t.Adm_Codigo_Admin) FROM cnc_admin_externa t WHERE %1",
         {"AExt_Adm_Codigo_Externo", "Adm_Codigo_Admin"}},
        {"Motivos de Ajustes", janela<frm_Cad_Motivos_Ajustes_1>(), "cnc_motivos_ajuste",
         "SELECT trim(a.Adm_Nome_Administradora) || '|' || trim(t.Mot_Codigo) FROM cnc_motivos_ajuste t "
         "JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin WHERE %1",
         {"Adm_Nome_Administradora", "Mot_Codigo"}, {"Adm_Nome_Administradora", "Mot_Codigo"}, -1,
         {"ADMINISTRADORA", "COD_AJUSTE"}},
        {"Lojas", janela<frm_Cad_Lojas_1>(), "cnc_loja", "SELECT trim(t.Loj_Nome_Loja) FROM cnc_loja t WHERE %1",
         {"Loj_Nome_Loja"}, {"Loj_Nome_Loja"}, -1, {"IDENT.LOJA"}},
        {"Aluguéis de POS", janela<frm_Cad_Aluguel_POS_1>(), "cnc_aluguel_pos",
         "SELECT trim(a.Adm_Nome_Administradora) || '|' || trim(l.Loj_Nome_Loja) || '|' || "
         "trim(coalesce(t.APOS_Numero_Contrato, '')) FROM cnc_aluguel_pos t "
         "JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin "
         "JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja WHERE %1",
         {"Adm_Nome_Administradora", "Loj_Nome_Loja", "APOS_Numero_Contrato"},
         {"Adm_Nome_Administradora", "Loj_Nome_Loja", "APOS_Numero_Contrato"}, -1,
         {"ADMINISTRADORA", "LOJA", "NUM_CONTRATO"}},
        {"Códigos de Origem", janela<frm_Cad_CodOrigem_1>(), "cnc_codigo_origem",
         "SELECT DISTINCT trim(t.Adm_Codigo_Admin) || '|' || t.Loj_Numero_Loja FROM cnc_codigo_origem t WHERE %1",
         {"Adm_Codigo_Admin", "Loj_Numero_Loja"}, {"Adm_Codigo_Admin", "Loj_Numero_Loja"}},
        {"Origens de Arquivos", janela<frm_Cad_OrigemArq_1>(), "cnc_origem_arquivo",
         "SELECT trim(t.Or_Codigo) FROM cnc_origem_arquivo t WHERE %1", {"Or_Codigo"}},
        {"Dados Contábeis", janela<frm_Cad_DCon_1>(), "cnc_dados_contabeis", kDCon, chaveDCon,
         chaveDCon, 0, {"NOME_ADMIN", "NOME_LOJA", "NOME_PRODUTO"}},
        // By the hierarchy of MATRIZ NORTE (200), chosen in the layout's dialog.
        {"Dados Contábeis (Loja)", janela<frm_Cad_DCon_1>(), "cnc_dados_contabeis",
         kDCon + " AND t.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(200))", {}, chaveDCon, 1},
        {"Dados Contábeis (Tipo de Loja)", janela<frm_Cad_DCon_1>(), "cnc_dados_contabeis", kDCon,
         {}, chaveDCon, 2},
        {"Dados de Antecipação", janela<frm_Cad_DAnt_1>(), "cnc_dados_antecipacao", vigencias("cnc_dados_antecipacao"),
         chaveDCon, chaveDCon},
        // The administrators a type of export may list: both lists of the type together.
        {"Config. Exportação", janela<frm_Cad_Config_Exportacao>(), "cnc_administradora",
         "SELECT trim(t.Adm_Codigo_Admin) FROM cnc_administradora t WHERE %1", {}, {}, -1, {},
         [](QWidget& w) {
             escolherEDeixar(w, "cboExportacao", 606);
             return daArvore(w, "lstAdminDisponivel") + daArvore(w, "lstAdminViculada");
         }},
        {"Janela de Exportação (administradoras do tipo)", janela<frm_Cad_JanelaExport_1>(), "cnc_administradora",
         "SELECT trim(t.Adm_Codigo_Admin) FROM cnc_administradora t WHERE %1 AND trim(t.Adm_Codigo_Admin) = "
         "ANY (string_to_array((SELECT Valor_Config FROM cnc_configuracao WHERE Tipo_Config = 606), ','))",
         {}, {}, -1, {},
         [](QWidget& w) {
             escolherEDeixar(w, "cboExportacao", 6);
             return daArvore(w, "lstAdministradora");
         }},
        // Its store combo offers the consolidated stores alone, each only to a user who holds them.
        {"Janela de Exportação (lojas consolidadas)", janela<frm_Cad_JanelaExport_1>(), "cnc_loja",
         "SELECT t.Loj_Numero_Loja::text FROM cnc_loja t WHERE %1 AND t.Loj_Numero_Loja IN (9997, 9998, 9999)", {}, {}, -1, {},
         [](QWidget& w) { return doCombo(w, "dcEmpresa"); }},
        // The stores its Lojas button offers to choose from (the consolidated ones are the combo's).
        {"Janela de Exportação (lojas a escolher)", janela<frm_Cad_JanelaExport_1>(), "cnc_loja",
         "SELECT t.Loj_Numero_Loja::text FROM cnc_loja t WHERE %1 AND t.Loj_Numero_Loja NOT IN (9997, 9998, 9999)", {}, {},
         -1, {},
         [this](QWidget& w) {
             QSet<QString> r;
             s->onModal([&r](QWidget& d) {
                 EXPECT_EQ(d.objectName(), "frmSelLojas");
                 r = daArvore(d, "lstLoja");
                 click(d, "cmdSair");
             });
             click(w, "cmdLojas");
             EXPECT_EQ(s->pendingModals(), 0);
             return r;
         }},
        {"Janela de Exportação (agendamentos)", janela<frm_Cad_JanelaExport_1>(), "cnc_janela_exportacao", {}, {}, {}, -1, {},
         [](QWidget& w) { return chaves(daGrade(w, "dgJanelaExp"), {"SEQ_EXP"}); },
         agendamentosVistos},
        // Admin's store combos list the inactive stores too.
        {"Replicação de Dados Contábeis por Loja (lojas)", janela<frm_Cad_DCon_Loja_1>(), "cnc_loja", {}, {}, {}, -1, {},
         [](QWidget& w) { return doCombo(w, "dcLojID") + doCombo(w, "dcLojDestino"); },
         [this] {
             const visibilidade::Regra regra = visibilidade::Regra::atual();
             const QString onde = donos::clausula(regra, "cnc_loja", "t");
             QSet<QString> r;
             odbc::Recordset rs = consulta("SELECT t.Loj_Numero_Loja::text FROM cnc_loja t WHERE " +
                                           (onde.isEmpty() ? QString("true") : onde) +
                                           (regra.todos() ? "" : " AND t.Loj_Ind_Ativa = 'S'"));
             for (rs.moveFirst(); rs.isOpen() && !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
             return r;
         }},
        // The origin MATRIZ NORTE (200) chosen and left: its rows the grid lists.
        {"Replicação de Dados Contábeis por Loja (dados da origem)", janela<frm_Cad_DCon_Loja_1>(), "cnc_dados_contabeis",
         kDCon + " AND t.Loj_Numero_Loja = 200", {}, {}, -1, {},
         [&chaveDCon](QWidget& w) {
             if (control<QComboBox>(w, "dcLojID")->findData("200", Qt::UserRole) >= 0) {
                 escolher(w, "dcLojID", "200");
                 EXPECT_TRUE(dynamic_cast<frm_Cad_DCon_Loja_1&>(w).sairDaOrigem());
             }
             return chaves(daGrade(w, "dgLoja"), chaveDCon);
         }},
        {"Replicação de Códigos de Origem (administradoras)", janela<frm_Cad_CodOrigem_Adm_1>(), "cnc_administradora",
         "SELECT trim(t.Adm_Codigo_Admin) FROM cnc_administradora t WHERE %1", {}, {}, -1, {},
         [](QWidget& w) { return doCombo(w, "dcAdmin") + doCombo(w, "dcAdminDest"); }},
        {"Replicação de Códigos de Origem (códigos)", janela<frm_Cad_CodOrigem_Adm_1>(), "cnc_codigo_origem",
         "SELECT trim(a.Adm_Nome_Administradora) || '|' || trim(l.Loj_Nome_Loja) || '|' || trim(t.AdmLj_Codigo_Origem) "
         "FROM cnc_codigo_origem t JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin "
         "JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja WHERE %1",
         {}, {}, -1, {},
         [](QWidget& w) {
             return chaves(daGrade(w, "dgCodigoOrigem"),
                           {"Adm_Nome_Administradora", "Loj_Nome_Loja", "AdmLj_Codigo_Origem"});
         }},
    };
    QTemporaryDir pastaExportacao;
    s->answerAlways([](const ui::Message&) { return int(ui::vbOK); });
    for (const Janela& j : janelas) {
        QMap<QString, int> vistas;
        for (const char* usuario : kUsuarios) {
            SCOPED_TRACE(std::string(j.nome) + " / " + usuario);
            globals::gsUsuario = usuario;
            QSet<QString> esperadas;
            if (j.oraculoProprio) {
                esperadas = j.oraculoProprio();
            } else {
                QString onde = donos::clausula(visibilidade::Regra::atual(), j.tabela, "t");
                odbc::Recordset rs = consulta(QString(j.oraculo).arg(onde.isEmpty() ? "true" : onde));
                for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) esperadas << rs.valueAt(i, 0).toString();
            }
            vistas[usuario] = int(esperadas.size());
            auto f = j.abrir();
            QSet<QString> lidas;
            s->onEveryModal([&](QWidget& w) {
                if (const auto o = w.findChildren<QRadioButton*>("optRelatorio"); !o.isEmpty()) {
                    o.value(j.opcaoImpressao)->click();
                    // A user without the store prints nothing of this layout.
                    if (j.opcaoImpressao == 1) {
                        auto* lojas = control<QComboBox>(w, "dcLojID");
                        const int i = lojas->findData("200", Qt::UserRole);
                        if (i < 0) {
                            static_cast<QDialog&>(w).reject();
                            return;
                        }
                        lojas->setCurrentIndex(i);
                    }
                    click(w, "cmdOK");
                    return;
                }
                if (w.findChild<QWidget*>("txtPathSaida")) {
                    type(w, "txtPathSaida", pastaExportacao.filePath("exportacao.txt"));
                    click(w, "cmdExecutar");
                    return;
                }
                if (auto* l = dynamic_cast<RegistrySearch*>(&w)) {
                    lidas = chaves(l->recordset(), j.lista);
                } else if (auto* v = dynamic_cast<registries::ListaVigencias*>(&w)) {
                    click(w, "cmdLocalizar");
                    lidas = chaves(v->resultado(), j.lista);
                } else if (auto* g = w.findChild<ResultGrid*>()) {
                    if (!g->recordset().isOpen() && w.findChild<QWidget*>("cmdLocalizar")) click(w, "cmdLocalizar");
                    lidas = chaves(g->recordset(), j.lista);
                } else {
                    ADD_FAILURE() << "uma janela não esperada: " << w.objectName().toStdString();
                }
                if (w.findChild<QWidget*>("cmdSair")) click(w, "cmdSair");
                else if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
            });
            if (j.naJanela) {
                SCOPED_TRACE("Na janela");
                EXPECT_EQ(j.naJanela(*f), esperadas);
            }
            if (!j.lista.isEmpty()) {
                SCOPED_TRACE("Localizar");
                click(*f, "cmdLocalizar");
                EXPECT_EQ(lidas, esperadas);
            }
            if (!j.impressao.isEmpty()) {
                SCOPED_TRACE("Imprimir");
                ops->clear();
                click(*f, "cmdImprime");
                EXPECT_EQ(linhasLidas(j.impressao), esperadas) << s->texts().join(" | ").toStdString();
            }
            if (!j.exportacao.isEmpty()) {
                SCOPED_TRACE("Exportar");
                const QString arquivo = pastaExportacao.filePath("exportacao.txt");
                QFile::remove(arquivo);
                click(*f, "cmdExporta");
                EXPECT_EQ(chavesDoArquivo(arquivo, j.exportacao), esperadas) << s->texts().join(" | ").toStdString();
            }
            s->onEveryModal({});
        }
        // The case shows something: Admin sees rows RESTRITO does not.
        EXPECT_GT(vistas["Admin"], vistas["RESTRITO"]) << j.nome;
    }
}
