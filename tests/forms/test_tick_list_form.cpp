// The base of the mass lists: a layout without a control the base wires fails at construction
// naming it; Conciliar runs the dialog's answer over the ticked rows in the grid's order, does
// nothing when the dialog was not confirmed (the ticks stay), hides the progress bar after a run
// and after an error (with the manual-reconciliation box), and a list with a requery reads its
// rows again keeping the current row; a double-click on a row opens what Selecionar opens.
#include "support/UiScript.h"
#include "forms/FormHelper.h"
#include "forms/TickListForm.h"
#include "platform/core/AppError.h"
#include "session/mainmod.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using odbc::Recordset;
using odbc::adVarChar;

namespace {

TickGrid::Definition definicao() {
    TickGrid::Definition d;
    d.columns = {{"Loja", 1280, Qt::AlignLeft, "Loj_Nome_Loja", TickGrid::Format::Text, "Loj_Nome_Loja"}};
    return d;
}

Recordset lojas(const QStringList& nomes) {
    Recordset rs({{"Loj_Nome_Loja", adVarChar}});
    for (const QString& n : nomes) rs.addRow({n});
    rs.moveFirst();
    return rs;
}

struct Resposta {
    QString status;
};

// A list as the mass lists are made: what the dialog answers and what the run does are the test's.
class Lista : public TickListForm {
public:
    enum class Falta { Nada, Sair, Selecionar };
    explicit Lista(Falta falta = Falta::Nada)
        : TickListForm(QStringLiteral("frmLista"), QStringLiteral("Lista"), definicao(), nullptr) {
        using namespace forms::layout;
        if (falta == Falta::Sair)
            montar(Column { Grow(fgCons), barra(), Row { botaoConciliar(), botaoSelecionar("&Selecionar") } });
        else if (falta == Falta::Selecionar)
            montar(Column { Grow(fgCons), barra(), Row { botaoConciliar(), st, botaoSair() } });
        else
            montar(Column { Grow(fgCons), barra(),
                            Row { botaoConciliar(), botaoSelecionar("&Selecionar"), st, botaoAjuda(), botaoSair() } });
    }
    Recordset resultado() const override { return rs; }
    void selecionar() override { abertas << fgCons->currentRow(); }
    void conciliar() override {
        conciliarMarcadas<Resposta>(resposta, [this](const Resposta& r, const std::vector<int>& marcadas) {
            pgbProgresso->show();
            barraDuranteARun = pgbProgresso->isVisible();
            if (falhar) throw AppError(5, QStringLiteral("Lista"), QStringLiteral("falhou"));
            for (int linha : marcadas) feitas << r.status + u':' + rs.valueAt(linha, 0).toString();
        });
    }
    using TickListForm::definirRecarga;

    Recordset rs = lojas({"Centro", "Alfa", "Beta"});
    std::optional<Resposta> resposta;
    bool falhar = false;
    bool barraDuranteARun = false;
    QStringList feitas;
    QList<int> abertas;
};

// The test list has a row of its own in the menu-option table, so that its activation's form
// check passes.
struct SemVerificacaoDoForm {
    QVector<mainmod::tOpcaoMenu> antes = mainmod::gtOpcoesMenu;
    SemVerificacaoDoForm() { mainmod::gtOpcoesMenu.append({QStringLiteral("frmLista"), 0, false}); }
    ~SemVerificacaoDoForm() { mainmod::gtOpcoesMenu = antes; }
};

void duplo(TickGrid& g, int linha, int coluna) {
    QTableView& v = *g.view();
    const QPoint p = v.visualRect(v.model()->index(linha, coluna)).center();
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

TEST(TickListForm, BotaoQueFaltaNoLayout) {
    for (auto [falta, nome] : {std::pair{Lista::Falta::Sair, "cmdSair"}, std::pair{Lista::Falta::Selecionar, "cmdSelecionar"}}) {
        try {
            Lista l(falta);
            ADD_FAILURE() << "no error for " << nome;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("frmLista: the layout lacks ") + nome);
        }
    }
    Lista completa;
    for (const char* nome : {"cmdConciliar", "cmdSelecionar", "cmdAjuda", "cmdSair", "pgbProgresso"})
        EXPECT_TRUE(completa.findChild<QWidget*>(nome)) << nome;
}

TEST(TickListForm, ConciliarAsMarcadas) {
    SemVerificacaoDoForm semVerificacao;
    UiScript script;
    Lista l;
    script.onModal([&](QWidget&) {
        TickGrid& g = *l.grade();
        ASSERT_EQ(g.view()->model()->rowCount(), 3);
        duplo(g, 2, 0);
        duplo(g, 0, 0);
        // Not confirmed: nothing runs, the ticks stay.
        click(l, "cmdConciliar");
        EXPECT_TRUE(l.feitas.isEmpty());
        EXPECT_EQ(g.count(), 2);
        // Confirmed: the answer over the ticked rows in the grid's order, the bar hidden after.
        l.resposta = Resposta{QStringLiteral("CM")};
        click(l, "cmdConciliar");
        EXPECT_EQ(l.feitas, QStringList({"CM:Centro", "CM:Beta"}));
        EXPECT_TRUE(l.barraDuranteARun);
        EXPECT_FALSE(l.findChild<QProgressBar*>("pgbProgresso")->isVisible());
        EXPECT_EQ(g.count(), 2);
        // An error: the manual-reconciliation box, the bar hidden, the list open.
        l.falhar = true;
        click(l, "cmdConciliar");
        EXPECT_FALSE(l.findChild<QProgressBar*>("pgbProgresso")->isVisible());
        EXPECT_TRUE(l.isVisible());
        // A double-click on a data cell opens what Selecionar opens.
        duplo(g, 1, 1);
        EXPECT_EQ(l.abertas, QList<int>({1}));
        click(l, "cmdSair");
    });
    FormHelper::mostrarModal(l);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith(
        "Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.\r\rErro (5): falhou"));
}

// A list that reads its rows again after a run keeps the current row (within the new rows).
TEST(TickListForm, RecargaMantemALinha) {
    SemVerificacaoDoForm semVerificacao;
    UiScript script;
    Lista l;
    int leituras = 0;
    l.definirRecarga([&] {
        ++leituras;
        return lojas({"Centro", "Alfa", "Beta", "Delta"});
    });
    script.onModal([&](QWidget&) {
        TickGrid& g = *l.grade();
        g.setCurrentRow(2);
        duplo(g, 2, 0);
        l.resposta = Resposta{QStringLiteral("EM")};
        click(l, "cmdConciliar");
        EXPECT_EQ(leituras, 1);
        EXPECT_EQ(g.view()->model()->rowCount(), 4);
        EXPECT_EQ(g.currentRow(), 2);
        EXPECT_EQ(g.count(), 0);
        click(l, "cmdSair");
    });
    FormHelper::mostrarModal(l);
    EXPECT_EQ(l.feitas, QStringList({"EM:Beta"}));
}
