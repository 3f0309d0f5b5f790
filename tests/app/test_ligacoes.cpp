// The program's root: it leaves no hook of any layer unset, refuses to start naming one that
// is, and its wiring reaches across the layers (a manual reconciliation's adjustment opens in
// the adjustment detail).
#include "app/Programa.h"
#include "forms/Ligacoes.h"
#include "platform/report/Ligacoes.h"
#include "processing/Ligacoes.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/Ligacoes.h"
#include "shell/SessaoShell.h"
#include "support/Ligacoes.h"

#include <QLineEdit>
#include <functional>
#include <stdexcept>

namespace {

TEST(Raiz, NenhumaLigacaoFaltaDepoisDeMontar) {
    programa::montar();
    EXPECT_EQ(programa::ligacoesFaltando(), QStringList());
    EXPECT_NO_THROW(programa::verificar());
}

// A hook that nothing set stops the start-up with its name, one per layer; the others stay named
// only when they are unset too.
TEST(Raiz, LigacaoQueFaltaImpedeOInicioENomeiaALigacao) {
    struct Caso {
        const char* nome;
        std::function<void()> desfazer;
    } casos[] = {
        {"forms::arquivoExportacao", [] { trocarLigacao(&forms::Ligacoes::arquivoExportacao, nullptr); }},
        {"processing::listaCancelamentos", [] { trocarLigacao(&processing::Ligacoes::listaCancelamentos, nullptr); }},
        {"conciliacao::detalhePrevisao", [] { trocarLigacao(&conciliacao::Ligacoes::detalhePrevisao, nullptr); }},
        {"report::logon", [] { trocarLigacao(&report::Ligacoes::logon, nullptr); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        programa::montar();
        c.desfazer();
        EXPECT_EQ(programa::ligacoesFaltando(), QStringList{c.nome});
        try {
            programa::verificar();
            ADD_FAILURE() << "no refusal";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.nome), std::string::npos) << e.what();
        }
    }
    programa::montar();
}

class ConciliacaoManualPelaRaiz : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
};

// The adjustment of a manual reconciliation opens in the adjustment detail from the
// reconciliation's row, with every part of its key: CB9902006 was reconciled by hand in MF.
TEST_F(ConciliacaoManualPelaRaiz, AjusteAbreNoDetalheDoAjuste) {
    ASSERT_TRUE(conciliacao::temDetalheItem(conciliacao::Ajustes));
    const odbc::Recordset rs = consulta("SELECT * FROM VW_CONS_CONCIL_MANUAL_AJ WHERE Aj_Identificador = 'CB9902006'");
    ASSERT_GE(rs.recordCount(), 1);
    QString identificador, rv;
    s->onModal([&](QWidget& d) {
        EXPECT_EQ(d.objectName(), "frmAjustes_Det");
        identificador = control<QLineEdit>(d, "txtIdentificador")->text();
        rv = control<QLineEdit>(d, "txtRV")->text();
    });
    conciliacao::abrirDetalheItem(conciliacao::ItemConcilManual::daLinha(rs, conciliacao::Ajustes), nullptr);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(identificador, "CB9902006");
    EXPECT_EQ(rv, "CB0620A");
}

}  // namespace
