#pragma once
// For the parameter reports of the report window: the window on the stand-in with its panels,
// the golden engine texts of a report's branch for SQL Server, Oracle and PostgreSQL, and the
// real run whose preview the test reads.
//
// A golden lists the operations as "reset", "title <text>", "file <template>", "<position>
// <text>", "maximized", "connect", "run". In a parameter text "?" stands for the report
// parameter prefix ("@" on SQL Server, nothing on Oracle and PostgreSQL); the template's
// suffix and, on Oracle, the cursor after the last position are added per database kind.
#include "forms/DataCombo.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/frmRelat.h"
#include "support/RelatorioNoBanco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>

class RelatorioParametros : public RelatorioNoBanco {
protected:
    std::unique_ptr<frmRelat> f;

    void SetUp() override {
        RelatorioNoBanco::SetUp();
        f = std::make_unique<frmRelat>();
        f->show();
    }
    void TearDown() override {
        f.reset();
        RelatorioNoBanco::TearDown();
    }

    static ParametrosRelatorio::ContextoRelatorio contexto(int tipo) {
        ParametrosRelatorio::ContextoRelatorio c;
        c.iTipoBanco = tipo;
        c.sPrefixo = tipo == 0 ? "@" : "";
        c.sSufixo = tipo == 0 ? "_SQL" : tipo == 1 ? "_ORA" : "_PG";
        c.sConnect = tipo == 0 ? "DSN=Zel;UID=u;PWD=p;DBQ=zel" : "DSN=zel;UID=u;PWD=p";
        return c;
    }

    // The golden of one database kind.
    static QStringList esperado(const QStringList& golden, int tipo) {
        const auto ctx = contexto(tipo);
        QStringList r;
        int ultima = -1;
        static const QRegularExpression posicao("^(\\d+) (.*)$");
        for (const QString& g : golden) {
            const auto m = posicao.match(g);
            if (m.hasMatch()) {
                ultima = std::max(ultima, m.captured(1).toInt());
                QString t = m.captured(2);
                if (t.startsWith('?')) t = ctx.sPrefixo + t.mid(1);
                r << m.captured(1) + " " + t;
            } else if (g == "maximized") {
                if (tipo == 1) r << QString::number(ultima + 1) + " CR_CURSOR;NULL;true";
                r << g;
            } else if (g.startsWith("file ")) {
                r << g + ctx.sSufixo + ".rpt";
            } else {
                r << g;
            }
        }
        return r;
    }

    // The branch's operations on a recording engine, in the golden's notation.
    QStringList textos(qint32 codigo, int tipo) {
        const auto ctx = contexto(tipo);
        report::RecordingEngine e;
        const CatalogoRelatorios::Ramo ramo = CatalogoRelatorios::ramo(codigo);
        if (!ramo) return {"<sem ramo>"};
        ramo(*f, ctx, e);
        QStringList r;
        for (const auto& o : *e.log) {
            if (o.name == "reset" || o.name == "run") r << o.name;
            else if (o.name == "windowTitle") r << "title " + o.text;
            else if (o.name == "reportFileName") r << "file " + o.text.section("\\Relatorios\\", -1);
            else if (o.name == "parameter") r << QString::number(o.position) + " " + o.text;
            else if (o.name == "windowState") r << o.text;
            else if (o.name == "connect") r << (o.text == ctx.sConnect ? "connect" : "connect " + o.text);
            else r << o.name + "[" + QString::number(o.position) + "] " + o.text;
        }
        return r;
    }

    // The golden, checked on the three database kinds.
    void conferir(qint32 codigo, const QStringList& golden) {
        for (int tipo : {0, 1, 2}) EXPECT_EQ(textos(codigo, tipo), esperado(golden, tipo)) << "kind " << tipo;
    }

    // The window opened anew for this user (the old one goes first: it takes the report
    // branches with it).
    void abrirComo(const QString& usuario) {
        globals::gsUsuario = usuario;
        f.reset();
        f = std::make_unique<frmRelat>();
        f->show();
    }

    void escolherRelatorio(qint32 codigo) {
        auto* l = control<QListWidget>(*f, "lstRelat");
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toInt() == codigo) return l->setCurrentRow(i);
        ADD_FAILURE() << "no report " << codigo;
    }
    template <class T>
    T* c(const QString& nome) { return control<T>(*f, nome); }
    // Chooses the item whose bound value (or item data) is 'v', blanks aside; "" chooses none.
    void lista(const QString& nome, const QString& v) {
        auto* cb = c<QComboBox>(nome);
        if (v.isNull()) return cb->setCurrentIndex(-1);
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemData(i).toString() == v || (!v.trimmed().isEmpty() && cb->itemData(i).toString().trimmed() == v))
                return cb->setCurrentIndex(i);
        ADD_FAILURE() << nome.toStdString() << " has no " << v.toStdString();
    }
    void marcar(const QString& nome, bool m = true) {
        auto* b = control<QAbstractButton>(*f, nome);
        b->setChecked(m);
    }
    void periodo(int n, const QDate& de, const QDate& ate, const QString& inicio = "dtpDataInic%1",
                 const QString& fim = "dtpDataFim%1", const QString& caixa = "chkPeriodo%1") {
        marcar(caixa.arg(n));
        c<QDateEdit>(inicio.arg(n))->setDate(de);
        c<QDateEdit>(fim.arg(n))->setDate(ate);
    }
    // Prints the chosen report for real: one preview whose total row holds the count of
    // 'sqlQtd' (more than none) and the total 'soma' as the report prints it, and one
    // activity-log row with the report's code.
    void imprimirEConferir(qint32 log, const QString& sqlQtd, const QString& soma) {
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        const int qtd = valor(sqlQtd).toInt();
        ASSERT_GT(qtd, 0);
        const QString total = texto().section("Total geral", 1).section('\n', 0, 0);
        EXPECT_TRUE(total.contains("\t" + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qtd) + "\t"))
            << total.toStdString();
        EXPECT_TRUE(total.contains("\t" + soma)) << total.toStdString() << " / " << soma.toStdString();
        EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = %1").arg(log)), "1");
    }
};
