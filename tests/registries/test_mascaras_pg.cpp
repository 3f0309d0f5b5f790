// The masked boxes of the administrator and store registries on the stand-in: a box left
// empty stores nothing (Null, never the mask's blanks), and a user's click into an empty box,
// wherever it lands, starts the typing at the box's first position.
#include "Registros.h"
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

class Mascaras : public Registros {};

// Clicks the box where a user would, through its window: at the box's middle, right of the
// prompt the box is wider than.
void clicarNoMeio(QWidget& janela, QLineEdit& caixa) {
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, caixa.mapTo(&janela, caixa.rect().center()));
}

void digitar(QWidget& janela, const QString& texto) {
    for (QChar c : texto) QTest::keyClick(janela.windowHandle(), c.toLatin1());
}

}  // namespace

// A new administrator and a new store saved with every masked box left empty store Null in
// those columns, not "(__) ____-____" nor "__.___.___/____-__".
TEST_F(Mascaras, VaziaGravaNulo) {
    struct Caso {
        const char* registro;
        std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
        std::function<void(RegistryMaintenance&)> preencher;
        QString colunas;
    };
    const Caso casos[] = {
        {"administradora", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Adm_1>()); },
         [](RegistryMaintenance& f) {
             type(f, "txtNomeAdm", "MASCARA VAZIA");
             type(f, "txtCodInt", "MV");
             escolher(f, "dcRestoParcela", "P");
             escolher(f, "dcEstados", "SP");
         },
         "SELECT concat_ws('|', coalesce(Adm_Telefone_Call_Center, 'nulo'), coalesce(adm_Telefone, 'nulo'), "
         "coalesce(adm_Fax, 'nulo'), coalesce(Adm_Cep, 'nulo'), coalesce(Adm_Cnpj, 'nulo')) FROM cnc_administradora "
         "WHERE Adm_Codigo_Admin = 'MV'"},
        {"loja", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Lojas_1>()); },
         [](RegistryMaintenance& f) {
             type(f, "txtIdentLoja", "MASCARA VAZIA");
             type(f, "txtDesc", "Loja sem telefone");
             type(f, "txtNumero", "311");
         },
         "SELECT concat_ws('|', coalesce(Loj_Telefone, 'nulo'), coalesce(Loj_CGC, 'nulo')) FROM cnc_loja WHERE "
         "Loj_Numero_Loja = 311"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registro);
        auto f = c.abrir();
        click(*f, "cmdAdiciona");
        c.preencher(*f);
        s->clear();
        click(*f, "cmdSalvar");
        ASSERT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
        const int n = int(c.colunas.count("coalesce"));
        QStringList nulos;
        for (int i = 0; i < n; ++i) nulos << "nulo";
        EXPECT_EQ(valor(c.colunas), nulos.join('|'));
    }
}

// A click in the middle of an empty masked box, as it arrives from the mouse, leaves the cursor
// at the first position; the digits typed then fill the mask from its start and are stored as
// shown. Emptied again by Cancelar, the box behaves the same.
TEST_F(Mascaras, CliqueNaMascaraVaziaComecaDoInicio) {
    auto f = abrir<frm_Cad_Adm_1>();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->windowHandle()));
    struct Caso { const char* caixa; const char* digitos; const char* mostrado; };
    const Caso casos[] = {{"mskTel", "1133334444", "(11) 3333-4444"},
                          {"mskCnpj", "12345678000190", "12.345.678/0001-90"}};
    for (int volta = 0; volta < 2; ++volta) {
        click(*f, "cmdAdiciona");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caixa);
            auto* caixa = control<QLineEdit>(*f, c.caixa);
            ASSERT_TRUE(caixa->width() > caixa->fontMetrics().horizontalAdvance(caixa->displayText()) + 20);
            clicarNoMeio(*f, *caixa);
            ASSERT_TRUE(caixa->hasFocus());
            EXPECT_LE(caixa->cursorPosition(), 1);
            digitar(*f, c.digitos);
            EXPECT_EQ(caixa->displayText(), c.mostrado);
        }
        if (volta == 0) click(*f, "cmdCancelar");
    }
    type(*f, "txtNomeAdm", "CLIQUE");
    type(*f, "txtCodInt", "CQ");
    escolher(*f, "dcRestoParcela", "P");
    escolher(*f, "dcEstados", "SP");
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(valor("SELECT Adm_Telefone_Call_Center || ' ' || Adm_Cnpj FROM cnc_administradora WHERE Adm_Codigo_Admin = "
                    "'CQ'"),
              "(11) 3333-4444 12.345.678/0001-90");
}
