// The untouched save: every registry window of the menu locates the demo rows its search list
// offers and saves each without a change; every row of the database must stay as it was, the
// change stamp, the user and the change date aside. A box that shows a stored value in another
// form (a mask that does not fit it, a box shorter than the value) and sends it back so is caught
// with the window, the row and the rows that changed. The base marks every row written (its
// triggers, robot/Retrato.h): the picture of the rows is taken once, and again only for the tables
// a locate or a save wrote.
#include "forms/ResultGrid.h"
#include "forms_registry/RegistryFields.h"
#include "forms_registry/RegistryMaintenance.h"
#include "shell/MenuTable.h"
#include "shell/SessaoShell.h"
#include "robot/Retrato.h"
#include "robot/Robot.h"
#include <QDialog>
#include <QApplication>
#include <QPushButton>
#include <iostream>
#include <map>
#include <set>

namespace {

// The rows of each window's list that are located and saved (the first ones, in the list's order).
constexpr int kLinhasPorJanela = 4;
// Tables larger than this are compared by a digest only; the registries' tables are all smaller.
constexpr int kLinhasComTexto = 5000;
// The columns a save writes whatever changed: the stamp, its user and date.
const QStringList kColunasDoCarimbo = {"data_hora_altr", "data_hora_alt", "datahoraaltr", "usuario_altr"};

// Rows a window's save writes anew by its own rule even when nothing was touched, or that the demo
// holds in a form the window does not keep: listed in the output, not failed.
struct Esperada {
    const char* form;
    const char* tabela;
    const char* why;
};
const Esperada kEsperadas[] = {
    {"frm_Cad_FechamentoCont_1", "cnc_fechamento_contabil", "every save writes the month's closing as its next version"},
    {"frm_Cad_Perfis_1", "crm_opcao_menu_perfil", "the grants read are deleted and the ticked ones granted anew, from today"},
};
bool esperada(const QString& form, const QString& linhaDeDiferenca) {
    for (const Esperada& e : kEsperadas)
        if (form == QLatin1String(e.form) && linhaDeDiferenca.startsWith(QLatin1String(e.tabela) + QLatin1Char(':')))
            return true;
    return false;
}

struct Tabela {
    QString nome;
    // The compared columns, in order. An empty text and a null are one value: the calls send an
    // empty box as '' and Oracle stores that as a null.
    QString colunas;
};

// Per table: its digest and, for the smaller ones, its rows as texts.
struct Retrato {
    std::map<QString, QString> resumo;
    std::map<QString, std::multiset<QString>> linhas;
};

class SalvarIntocado : public SessaoShell {
protected:
    QList<Tabela> tabelas;
    QStringList pequenas;

    qint64 marca = 0;   // the last mark of a write the picture holds

    void SetUp() override {
        SessaoShell::SetUp();
        // Every column of the user's row counts: an untouched save changes none.
        retrato::marcarEscritas(db->name(), {});
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        // The logs grow with every action by design; the rest must not move.
        odbc::Recordset rs = consulta(
            "SELECT c.table_name, string_agg('nullif(' || quote_ident(c.column_name) || '::text, '''')', ', ' "
            "ORDER BY c.ordinal_position) "
            "FROM information_schema.columns c JOIN information_schema.tables t "
            "ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
            "WHERE c.table_schema = 'public' AND c.table_name NOT LIKE '%log%' AND c.table_name NOT LIKE 'trace%' "
            "AND c.table_name <> '" + QString::fromLatin1(retrato::kEscritas) + "' "
            "AND lower(c.column_name) NOT IN ('" + kColunasDoCarimbo.join("', '") + "') "
            "GROUP BY c.table_name ORDER BY c.table_name");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) tabelas << Tabela{rs.text("table_name"), rs.value(1).toString()};
        for (const Tabela& t : tabelas)
            if (valor("SELECT count(*) FROM " + t.nome).toInt() <= kLinhasComTexto) pequenas << t.nome;
    }

    // The picture of every table, or of those of 'so' alone.
    Retrato retrato(const QStringList& so = {}) {
        Retrato r;
        QStringList partes;
        for (const Tabela& t : tabelas)
            if (so.isEmpty() || so.contains(t.nome))
                partes << "SELECT '" + t.nome + "' AS tabela, md5(coalesce(string_agg(x::text, E'\\n' ORDER BY x::text), '')) "
                          "AS resumo FROM (SELECT " + t.colunas + " FROM " + t.nome + ") x";
        if (partes.isEmpty()) return r;
        odbc::Recordset rs = consulta(partes.join(" UNION ALL "));
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r.resumo[rs.text("tabela")] = rs.text("resumo");
        partes.clear();
        for (const Tabela& t : tabelas)
            if (pequenas.contains(t.nome) && (so.isEmpty() || so.contains(t.nome)))
                partes << "SELECT '" + t.nome + "' AS tabela, x::text AS linha FROM (SELECT " + t.colunas + " FROM " + t.nome + ") x";
        if (partes.isEmpty()) return r;
        rs = consulta(partes.join(" UNION ALL "));
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r.linhas[rs.text("tabela")].insert(rs.text("linha"));
        for (const QString& t : pequenas)
            if (r.resumo.count(t)) r.linhas[t];   // a small table with no row holds an empty list
        return r;
    }

    // The tables written since the last mark pictured again in 'visto': the rows that differ from
    // what it held (diferencas).
    QStringList atualizar(Retrato& visto) {
        QStringList escritas = retrato::escritas(db->name(), marca, &marca);
        QStringList nossas;
        for (const Tabela& t : tabelas)
            if (escritas.contains(t.nome)) nossas << t.nome;
        if (nossas.isEmpty()) return {};
        Retrato novo = retrato(nossas);
        Retrato velho;
        for (const QString& t : nossas) {
            velho.resumo[t] = visto.resumo[t];
            if (visto.linhas.count(t)) velho.linhas[t] = visto.linhas[t];
        }
        const QStringList d = diferencas(velho, novo);
        for (const QString& t : nossas) {
            visto.resumo[t] = novo.resumo[t];
            if (novo.linhas.count(t)) visto.linhas[t] = novo.linhas[t];
        }
        return d;
    }

    // The rows that differ, as "table: - before" and "table: + after" lines; empty when none.
    static QStringList diferencas(const Retrato& antes, const Retrato& depois) {
        QStringList out;
        for (const auto& [tabela, resumo] : antes.resumo) {
            auto it = depois.resumo.find(tabela);
            if (it != depois.resumo.end() && it->second == resumo) continue;
            auto a = antes.linhas.find(tabela), d = depois.linhas.find(tabela);
            if (a == antes.linhas.end() || d == depois.linhas.end()) {
                out << tabela + ": changed (too large to list)";
                continue;
            }
            for (const QString& l : a->second)
                if (!d->second.count(l)) out << tabela + ": - " + l;
            for (const QString& l : d->second)
                if (!a->second.count(l)) out << tabela + ": + " + l;
        }
        return out;
    }
};

// The modal list of a registry: row 'linha' made current and chosen; a list with fewer rows is left.
void escolherLinha(QWidget& lista, int linha, bool& semMais) {
    auto* grade = lista.findChild<ResultGrid*>();
    auto* selecionar = lista.findChild<QPushButton*>("cmdSelecionar");
    odbc::Recordset rs = grade ? grade->recordset() : odbc::Recordset();
    if (!grade || !selecionar || !rs.isOpen() || rs.recordCount() <= linha) {
        semMais = true;
        if (auto* d = qobject_cast<QDialog*>(&lista)) d->reject();
        else lista.close();
        return;
    }
    rs.moveFirst();
    for (int i = 0; i < linha; ++i) rs.moveNext();
    selecionar->click();
}

}  // namespace

TEST_F(SalvarIntocado, EveryRegistryWindowStoresALocatedRowAsItWasRead) {
    int janelas = 0, linhas = 0, porRegra = 0;
    QStringList semLinha, recusadas;
    retrato::escritas(db->name(), 0, &marca);
    Retrato visto = retrato();
    for (const robot::Window& j : robot::menuWindows()) {
        QWidget* w = MenuTable::fabrica(j.form)(nullptr);
        ASSERT_TRUE(w) << j.form.toStdString();
        std::unique_ptr<QWidget> dono(w);
        w->show();
        auto* f = qobject_cast<RegistryMaintenance*>(w);
        if (!f || f->definicao().alteracao.vazia()) continue;
        int salvas = 0;
        for (int linha = 0; linha < kLinhasPorJanela; ++linha) {
            const QString onde = j.form + " row " + QString::number(linha + 1);
            bool semMais = false;
            for (const registries::Campo& c : f->definicao().chaves) registries::limpar(*f, c);
            s->onModal([linha, &semMais](QWidget& lista) { escolherLinha(lista, linha, semMais); });
            s->clear();
            f->Localizar();
            if (semMais) break;
            if (f->iModo() != 2) {
                ADD_FAILURE() << onde.toStdString() << ": not located: " << s->texts().join(" | ").toStdString();
                break;
            }
            const QString chave = f->chaveGuardada().join("/");
            // What the locate (or the last window's cancel) wrote, as the save finds it.
            atualizar(visto);
            s->clear();
            auto* salvar = w->findChild<QPushButton*>("cmdSalvar");
            ASSERT_TRUE(salvar && salvar->isEnabled()) << onde.toStdString();
            salvar->click();
            QApplication::processEvents();
            QStringList mudou, previstas;
            for (const QString& l : atualizar(visto)) (esperada(j.form, l) ? previstas : mudou) << l;
            EXPECT_TRUE(mudou.isEmpty()) << onde.toStdString() << " (" << chave.toStdString() << "), saved untouched: "
                                         << s->texts().join(" | ").toStdString() << "\n  "
                                         << mudou.join("\n  ").toStdString();
            if (!previstas.isEmpty()) ++porRegra;
            // A save its own checks refuse changes nothing either; the run says which.
            if (!s->texts().contains(f->definicao().alterado.texto))
                recusadas << onde + " (" + chave + "): " + s->texts().join(" | ");
            if (f->iModo() != 0) f->Cancelar();
            ++salvas;
        }
        if (salvas) {
            ++janelas;
            linhas += salvas;
        } else {
            semLinha << j.form;
        }
    }
    std::cout << "untouched save: " << janelas << " registry windows, " << linhas << " rows located, saved and compared"
              << " with " << tabelas.size() << " tables; windows without a row: " << semLinha.join(", ").toStdString()
              << "\n  saves that wrote rows anew by the window's own rule: " << porRegra << "\n  saves refused by the "
              << "window's checks (nothing written): " << recusadas.size() << "\n    " << recusadas.join("\n    ").toStdString()
              << "\n";
    EXPECT_GT(janelas, 0);
}

// What the pass holds a save against, with its picture taken again only for the tables written: a
// row changed is named with its table, before and after; the change stamp alone is no change.
TEST_F(SalvarIntocado, NamesTheRowsAWriteChanged) {
    retrato::escritas(db->name(), 0, &marca);
    Retrato visto = retrato();
    const QString antes = valor("SELECT Loj_Descricao_Loja FROM cnc_loja WHERE Loj_Numero_Loja = 100").trimmed();
    TestDb::superExec("UPDATE cnc_loja SET Loj_Descricao_Loja = Loj_Descricao_Loja || '.' WHERE Loj_Numero_Loja = 100", db->name());
    const QStringList d = atualizar(visto);
    ASSERT_EQ(d.size(), 2) << d.join("\n").toStdString();
    EXPECT_TRUE(d[0].startsWith("cnc_loja: - ") && d[0].contains(antes)) << d[0].toStdString();
    EXPECT_TRUE(d[1].startsWith("cnc_loja: + ") && d[1].contains(antes + ".")) << d[1].toStdString();
    TestDb::superExec("UPDATE cnc_loja SET Data_Hora_Altr = Data_Hora_Altr + interval '1 day' WHERE Loj_Numero_Loja = 100", db->name());
    EXPECT_EQ(atualizar(visto), QStringList());
    // Nothing written since: the picture stands.
    EXPECT_EQ(atualizar(visto), QStringList());
}
