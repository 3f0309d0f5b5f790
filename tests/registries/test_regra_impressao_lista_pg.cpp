// A registry's print and its search list show a user no more than its window shows him: as
// RESTRITO (administrator 02, top stores 105 and 200), as SEMLOJA (administrator 01, no store)
// and as Admin, each printed and listed row is compared with what the window shows that user.
#include "Registros.h"
#include "forms/KeyGrid.h"
#include "registries/files/CadastrosExportacao.h"
#include "support/Checkout.h"
#include "support/UsuariosRestritos.h"
#include "platform/report/Document.h"
#include "platform/report/ReportEngine.h"

#include <QSet>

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
        if (!sql.isEmpty()) e.setSqlQuery(sql);
        auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
        conexao->open(db->connectionString("zel_dados"));
        e.useConnection(conexao);
        const auto doc = e.produce();
        QList<QStringList> r;
        for (int i = 0; doc && i < doc->pageCount(); ++i)
            for (const QString& l : doc->pageText(i).split('\n')) r << l.split('\t');
        return r;
    }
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
