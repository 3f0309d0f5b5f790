// The bank holidays on the stand-in, driven through their named controls: the date picker's
// 01/01/1900 marker opens the list, a date is read directly, the include refuses a date already
// registered, a stale change is refused by the procedure, the date stays over a re-activation
// while altering, and Excluir deletes exactly the date on screen.
#include "Registros.h"
#include "registries/reference/Feriados.h"
#include "platform/core/Clock.h"
#include <QDateEdit>

namespace {

class Feriados : public Registros {
protected:
    static QDate data(QWidget& w) { return control<QDateEdit>(w, "dtpFeriado")->date(); }
    static void datar(QWidget& w, const QDate& d) { control<QDateEdit>(w, "dtpFeriado")->setDate(d); }
    QString descricao(const QString& iso) {
        return valor("SELECT coalesce((SELECT Fer_Descricao FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = '" + iso +
                     "'), '<nenhum>')");
    }
};

const QDate kMarcador(1900, 1, 1);

}  // namespace

TEST(TextosFeriados, InclusaoEAlteracaoComQuinzeBrancos) {
    EXPECT_EQ(feriados::inclusao("25/12/2025", "Natal d'Ouro", "Admin"),
              "SP_CNC_FERIADO_BANCARIO_INC '25/12/2025'               , 'Natal d''Ouro'               , 'Admin'");
    EXPECT_EQ(feriados::alteracao("25/12/2025", "Natal", "Admin", "2024-06-03T09:00:00"),
              "SP_CNC_FERIADO_BANCARIO_ALT '25/12/2025'               , 'Natal'               , 'Admin'"
              "               , '2024-06-03T09:00:00'");
    EXPECT_EQ(feriados::leitura("25/12/2025"), "CNC_CONS_FERIADO '25/12/2025'");
}

TEST_F(Feriados, MarcadorListaLeituraInclusaoAlteracaoExclusao) {
    auto f = abrir<frm_Cad_Feriado_1>();
    QWidget& w = *f;
    EXPECT_EQ(data(w), kMarcador);
    EXPECT_EQ(globals::giFormsAbertos, 1);

    // The marker opens the list; the date picked there is read.
    escolherNaLista("Fer_Descricao", "Tiradentes");
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(data(w), QDate(2023, 4, 21));
    EXPECT_EQ(texto(w, "txtDescricao"), "Tiradentes");
    EXPECT_FALSE(habilitado(w, "dtpFeriado"));
    click(w, "cmdCancelar");
    EXPECT_EQ(data(w), kMarcador);

    // A date without a holiday: not found, idle, the date kept.
    s->clear();
    datar(w, QDate(2023, 3, 15));
    click(w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(data(w), QDate(2023, 3, 15));

    // Adicionar offers today; the marker and an empty description are refused; a date already
    // registered is refused, still including.
    s->clear();
    click(w, "cmdAdiciona");
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_EQ(data(w), Clock::today());
    datar(w, kMarcador);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário digitar a data do feriado.");
    datar(w, QDate(2023, 12, 25));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário digitar a descrição do feriado.");
    type(w, "txtDescricao", "Outro Natal");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um feriado cadastrado para esta data!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_EQ(descricao("2023-12-25"), "Natal");

    // The include, with blanks kept as typed.
    s->clear();
    datar(w, QDate(2023, 3, 15));
    type(w, "txtDescricao", " Dia d'Ouro ");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(data(w), kMarcador);
    EXPECT_EQ(valor("SELECT '[' || Fer_Descricao || ']' FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = '2023-03-15'"),
              "[ Dia d'Ouro ]");

    // Altering, a re-activation (another window was active meanwhile) keeps the date, so the
    // change and the delete still address it.
    datar(w, QDate(2023, 3, 15));
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    {
        auto outra = abrir<frm_Cad_Acquirer_1>();
        QEvent ativa(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &ativa);
    }
    EXPECT_EQ(data(w), QDate(2023, 3, 15));
    type(w, "txtDescricao", "Mudado");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(descricao("2023-03-15"), "Mudado");

    // A stale stamp is refused in the procedure's words; the window stays altering.
    datar(w, QDate(2023, 3, 15));
    click(w, "cmdLocalizar");
    db->exec("UPDATE cnc_feriado_bancario SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' "
             "WHERE Fer_Data_Feriado = '2023-03-15'");
    type(w, "txtDescricao", "De novo");
    s->clear();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(s->last().text.contains("O Feriado foi alterado por outro usuário")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(descricao("2023-03-15"), "Mudado");
    click(w, "cmdCancelar");

    // Excluir deletes exactly the date on screen, after a re-activation too.
    datar(w, QDate(2023, 3, 15));
    click(w, "cmdLocalizar");
    {
        auto outra = abrir<frm_Cad_Acquirer_1>();
        QEvent ativa(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &ativa);
    }
    const QString antes = valor("SELECT count(*) FROM cnc_feriado_bancario");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(descricao("2023-03-15"), "<nenhum>");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario"), QString::number(antes.toInt() - 1));
    EXPECT_EQ(descricao("1900-01-01"), "<nenhum>");
}

TEST_F(Feriados, ListaVaziaFechaComMensagem) {
    db->exec("DELETE FROM cnc_feriado_bancario");
    auto f = abrir<frm_Cad_Feriado_1>();
    s->clear();
    click(*f, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Não foram encontrados registros!");
    EXPECT_EQ(f->iModo(), 0);
}
