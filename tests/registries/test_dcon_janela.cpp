// The accounting data window against the stand-in, driven through its named controls: the
// opening, the locate and the record shown, and the delete of the loaded period.
#include "Registros.h"
#include "forms/DataCombo.h"
#include "registries/frm_Cad_DCon_1.h"
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class JanelaDCon : public Registros {
protected:
    std::unique_ptr<frm_Cad_DCon_1> f;
    void SetUp() override {
        Registros::SetUp();
        f = abrir<frm_Cad_DCon_1>();
    }
    void TearDown() override {
        f.reset();
        Registros::TearDown();
    }
    void escolher(const QString& nome, const QString& codigo) {
        auto* c = control<QComboBox>(*f, nome);
        const int i = c->findData(codigo, Qt::UserRole);
        ASSERT_GE(i, 0) << nome.toStdString() << " " << codigo.toStdString();
        c->setCurrentIndex(i);
    }
    void datas(const QDate& ini, const QDate& fim) {
        control<QDateEdit>(*f, "dtpInicial")->setDate(ini);
        control<QDateEdit>(*f, "dtpFinal")->setDate(fim);
    }
    void localizar(const QString& prod, const QString& adm, const QString& loja, int ano) {
        escolher("dcProdID", prod);
        escolher("dcAdmID", adm);
        escolher("dcLojID", loja);
        datas(QDate(ano, 1, 1), QDate(ano, 12, 31));
        click(*f, "cmdLocalizar");
    }
    QString celula(const QString& grade, int r, int c) {
        auto* g = control<QTableWidget>(*f, grade);
        return g->item(r, c) ? g->item(r, c)->text() : QString("<sem celula>");
    }
};

}  // namespace

TEST_F(JanelaDCon, AbreOciosaELimpa) {
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_FALSE(habilitado(*f, "cmdSalvar"));
    EXPECT_FALSE(habilitado(*f, "cmdExcluir"));
    EXPECT_FALSE(habilitado(*f, "framCad1"));
    EXPECT_TRUE(habilitado(*f, "dcProdID"));
    EXPECT_EQ(control<QDateEdit>(*f, "dtpInicial")->date(), QDate(1900, 1, 1));
    EXPECT_EQ(texto(*f, "txtJuros"), "0,00");
    EXPECT_EQ(control<QTableWidget>(*f, "flgTarifa")->rowCount(), 2);
    EXPECT_EQ(celula("flgTarifa", 1, 0), "A Vista");
    EXPECT_EQ(celula("flgTarifa", 0, 5), "Adv.c/Juros (%)");
    EXPECT_TRUE(control<QRadioButton>(*f, "optDiasDireto")->isChecked());
    EXPECT_GT(control<QComboBox>(*f, "dcProdID")->count(), 1);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

TEST_F(JanelaDCon, LocalizarComChaveIncompletaOuEmBranco) {
    // Every key field blank: the search list's turn; no message, nothing loaded.
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty());
    EXPECT_EQ(f->iModo(), 0);
    escolher("dcProdID", "CC");
    escolher("dcAdmID", "01");
    escolher("dcLojID", "100");
    datas(QDate(2024, 1, 1), QDate(1900, 1, 1));
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve selecionar todos os campos chave!"});
    EXPECT_EQ(f->iModo(), 0);
    s->clear();
    datas(QDate(2024, 1, 1), QDate(2024, 6, 30));
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, "
                                      "o registro pode ter sido excluído"});
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(f->iModo(), 0);
}

TEST_F(JanelaDCon, MostraORegistro) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2) << s->texts().join("|").toStdString();
    EXPECT_TRUE(f->dadosCarregados());
    EXPECT_FALSE(f->alterouPrazosTaxas());
    EXPECT_TRUE(habilitado(*f, "dcLojID"));
    EXPECT_FALSE(habilitado(*f, "dcProdID"));
    EXPECT_TRUE(habilitado(*f, "cmdExcluir"));
    EXPECT_TRUE(habilitado(*f, "dtpInicial"));
    EXPECT_TRUE(habilitado(*f, "dtpFinal"));
    // Cash row from the header (1234.5 as 1.234,50, columns 4 and 5 always 0,00); rows 2, 3 and 5
    // from the instalment rows, row 4 at zero.
    auto* g = control<QTableWidget>(*f, "flgTarifa");
    EXPECT_EQ(g->rowCount(), 6);
    EXPECT_EQ(celula("flgTarifa", 1, 1), "1.234,50");
    EXPECT_EQ(celula("flgTarifa", 1, 4), "0,00");
    EXPECT_EQ(celula("flgTarifa", 5, 0), "5");
    EXPECT_EQ(celula("flgTarifa", 4, 2), "0,00");
    EXPECT_EQ(celula("flgTarifa", 5, 5), "1,99");
    EXPECT_EQ(texto(*f, "txtJuros"), "2,50");
    // Rule "P": the days of the month, a null shown as 0.
    EXPECT_TRUE(control<QRadioButton>(*f, "optPeriodoFixo")->isChecked());
    EXPECT_EQ(texto(*f, "txtDiaMesDRec"), "10");
    EXPECT_EQ(texto(*f, "txtDiaMesDRecSJuros"), "0");
    EXPECT_EQ(texto(*f, "txtDataRec"), "30");
    // Account lists 1101#1102;2101 and 3101.
    EXPECT_EQ(texto(*f, "txtQtdEventos"), "2");
    EXPECT_EQ(texto(*f, "txtQtdSubContas"), "2");
    EXPECT_EQ(celula("flgContasCredito", 1, 2), "1102");
    EXPECT_EQ(celula("flgContasCredito", 2, 1), "2101");
    EXPECT_EQ(celula("flgContasDebito", 1, 1), "3101");
    EXPECT_EQ(celula("flgContasDebito", 1, 2), "");
    EXPECT_EQ(f->fnMontaContas("C"), "1101#1102;2101");
    EXPECT_EQ(f->fnMontaContas("X"), "");
}

TEST_F(JanelaDCon, RegraDiaDaSemanaEEventoVazio) {
    localizar("CC", "01", "100", 2023);
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_TRUE(control<QRadioButton>(*f, "optDiaSemanaFixo")->isChecked());
    EXPECT_EQ(control<QComboBox>(*f, "cboDataRec")->currentText(), "Segunda");
    EXPECT_EQ(control<QComboBox>(*f, "cboDataRecSJuros")->currentText(), "Sábado");
    EXPECT_EQ(f->fnMontaContas("C"), "1101#1102;;3101");
    EXPECT_EQ(celula("flgContasCredito", 3, 1), "3101");
}

// A change of a rate blanks the pickers; Excluir then removes the loaded period, not another.
TEST_F(JanelaDCon, ExcluirApagaOPeriodoCarregado) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2);
    f->sbIncluiParcela();
    EXPECT_TRUE(f->alterouPrazosTaxas());
    EXPECT_EQ(control<QDateEdit>(*f, "dtpFinal")->date(), QDate(1900, 1, 1));
    // Another store chosen: refused, nothing deleted.
    escolher("dcLojID", "101");
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"O código da Loja foi alterado. Exclusão Impossibilitada"});
    escolher("dcLojID", "100");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND loj_numero_loja = 100 AND dcont_data_inicial = '2024-01-01'"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND loj_numero_loja = 100"), "1");
    EXPECT_EQ(f->iModo(), 0);
}
