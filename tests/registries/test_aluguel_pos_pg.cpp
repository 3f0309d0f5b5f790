// The POS rental contracts on the stand-in with the demo's two connection strings: a contract
// included, found by the next Localizar through the list, changed and deleted; the duplicate
// check; a contract number that is not digits read by "Admin" and by an ordinary user; the
// exports and the print per user.
#include "ExportarCadastro.h"
#include "Registros.h"
#include "support/RegraDeTeste.h"
#include "forms/MoneyBox.h"
#include "forms/DataCombo.h"
#include <QFile>
#include <QTest>

using namespace registries;

namespace {

class AluguelPOS : public RegistrosComRelatorio {
protected:
    int contar(const QString& onde) { return valor("SELECT count(*) FROM VW_ALUGUEL_POS_GRID " + onde).toInt(); }
    // The contracts the operator may see: his administrators, his hierarchy's stores.
    static constexpr const char* kDoOperador =
        "WHERE Adm_Codigo_Admin IN ('01', '02') AND Loj_Numero_Loja IN (100, 101, 102, 103, 104, 105)";
    void chave(QWidget& f, const QString& admin, const QString& loja, const QString& contrato) {
        escolher(f, "dcAdmin", admin);
        escolher(f, "dcLoja", loja);
        type(f, "txtNumeroContratoPOS", contrato);
    }
    void exportar(QWidget& f, const QString& caminho) { exportarCadastro(*s, f, "Exportação - Aluguel de POS", caminho); }
};

const QByteArray kCabecalho = "\"ADMINISTRADORA\";\"LOJA\";\"NUM_CONTRATO\";\"QTD_POS\";\"VALOR_UNITARIO\"\r\n";

}  // namespace

// Include with the unit value typed as digits; the next Localizar finds it through the list
// (read on the access-control base what the data base wrote); change; delete without a stamp.
TEST_F(AluguelPOS, IncluirLocalizarAlterarExcluir) {
    auto f = abrir<frm_Cad_Aluguel_POS_1>();
    ASSERT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(texto(*f, "txtQtdPOSs"), "0");
    EXPECT_EQ(texto(*f, "txtValorUnitarioPOS"), "0,00");
    click(*f, "cmdAdiciona");
    chave(*f, "01", "101", "CT-07'A");
    type(*f, "txtQtdPOSs", "3");
    auto* valorBox = control<MoneyBox>(*f, "txtValorUnitarioPOS");
    valorBox->setFocus();
    QTest::keyClicks(valorBox, "123456");
    EXPECT_EQ(valorBox->text(), "1.234,56");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor("SELECT APOS_Quantidade_POS || '|' || APOS_Valor_Unitario || '|' || Usuario_Altr FROM cnc_aluguel_pos "
                    "WHERE APOS_Numero_Contrato = 'CT-07''A'"),
              "3|1234.56|Admin");
    EXPECT_EQ(texto(*f, "txtValorUnitarioPOS"), "0,00");

    // The administrator alone: the list opens, whatever the contract number says.
    s->clear();
    escolher(*f, "dcAdmin", "01");
    type(*f, "txtNumeroContratoPOS", "nada");
    escolherNaLista("APOS_Numero_Contrato", "CT-07''A");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_EQ(texto(*f, "txtNumeroContratoPOS"), "CT-07'A");
    EXPECT_EQ(texto(*f, "txtQtdPOSs"), "3");
    EXPECT_EQ(texto(*f, "txtValorUnitarioPOS"), "1.234,56");
    EXPECT_FALSE(habilitado(*f, "dcAdmin"));
    EXPECT_TRUE(habilitado(*f, "cmdExcluir"));
    type(*f, "txtQtdPOSs", "");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT APOS_Quantidade_POS FROM cnc_aluguel_pos WHERE APOS_Numero_Contrato = 'CT-07''A'"), "0");

    // The same key again: a duplicate, nothing written, still including.
    s->clear();
    click(*f, "cmdAdiciona");
    chave(*f, "01", "101", "CT-07'A");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe um registro com essa Loja, Administradora e Contrato cadastrados!");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(f->iModo(), 1);
    // A choice missing: its own message.
    s->clear();
    DataCombo::limpar(*control<QComboBox>(*f, "dcLoja"));
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve escolher uma Administradora e uma Loja!"});
    click(*f, "cmdCancelar");

    chave(*f, "01", "101", "CT-07'A");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_aluguel_pos WHERE APOS_Numero_Contrato = 'CT-07''A'"), "0");
    EXPECT_EQ(f->iModo(), 0);
}

// The contract number is a text in every read: a number that is not digits, one with an
// apostrophe, and the empty number are found by "Admin" and by an ordinary user alike.
TEST_F(AluguelPOS, NumerosQueNaoSaoDigitos) {
    db->exec("INSERT INTO cnc_aluguel_pos (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, "
             "APOS_Valor_Unitario) VALUES ('01', 102, 'CT-07''A', 4, 10), ('02', 103, '', 1, 5)");
    struct Caso { QString admin, loja, contrato, qtd; };
    const Caso casos[] = {{"04", "101", "CT-2024/07", "2"}, {"01", "102", "CT-07'A", "4"}, {"02", "103", "", "1"}};
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        globals::gsUsuario = usuario;
        auto f = abrir<frm_Cad_Aluguel_POS_1>();
        for (const Caso& c : casos) {
            // The operator does not see administrator 04.
            if (usuario == "OPERADOR" && c.admin == "04") continue;
            SCOPED_TRACE((usuario + " " + c.contrato).toStdString());
            s->clear();
            chave(*f, c.admin, c.loja, c.contrato);
            click(*f, "cmdLocalizar");
            ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
            EXPECT_EQ(texto(*f, "txtQtdPOSs"), c.qtd);
            click(*f, "cmdCancelar");
        }
        // The operator is not offered administrator 03.
        const int terceira = control<QComboBox>(*f, "dcAdmin")->findData("03", Qt::UserRole);
        EXPECT_EQ(terceira < 0, usuario == "OPERADOR");
    }
}

// The export: "Admin" writes every contract whatever the form shows; an ordinary user's follows
// the administrator, store and contract chosen; a user without stores gets the header alone and
// the success message. The log row comes first every time.
TEST_F(AluguelPOS, Exportacao) {
    globals::gbLogAtivo = true;
    const QString caminho = pasta.filePath("pos.txt");
    auto f = abrir<frm_Cad_Aluguel_POS_1>();
    escolher(*f, "dcAdmin", "04");
    exportar(*f, caminho);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(s->last().title, "Sucesso");
    QByteArray esperado = kCabecalho;
    odbc::Recordset rs = consulta("SELECT * FROM CNC_CONS_ALUGUEL_POS(NULL, NULL, NULL)");
    ASSERT_EQ(rs.recordCount(), contar(""));
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        QStringList v;
        for (const char* c : {"Adm_Nome_Administradora", "Loj_Nome_Loja", "APOS_Numero_Contrato", "APOS_Quantidade_POS"})
            v << "\"" + rs.text(c).trimmed() + "\"";
        // Numbers as the workstation writes them, unformatted: "89,9", "1234,56".
        v << "\"" + rs.text("APOS_Valor_Unitario").trimmed().replace(u'.', u',') + "\"";
        esperado += v.join(";").toUtf8() + "\r\n";
    }
    const QByteArray arquivo = bytes(caminho);
    EXPECT_EQ(arquivo.toStdString(), esperado.toStdString());
    EXPECT_EQ(arquivo.count('\n'), contar("") + 1);
    EXPECT_TRUE(arquivo.contains("\"CT-2024/07\"")) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.startsWith(kCabecalho));

    globals::gsUsuario = "OPERADOR";
    auto g = abrir<frm_Cad_Aluguel_POS_1>();
    chave(*g, "01", "102", "CT01102");
    exportar(*g, caminho);
    const QByteArray umContrato = bytes(caminho);
    EXPECT_TRUE(umContrato.startsWith(kCabecalho + "\"ALFA CARD\";\"LOJA SHOPPING\";\"CT01102\";\"1\";"))
        << umContrato.toStdString();
    EXPECT_EQ(umContrato.count('\n'), 2);

    // No store chosen: the user's stores.
    DataCombo::limpar(*control<QComboBox>(*g, "dcLoja"));
    type(*g, "txtNumeroContratoPOS", "");
    exportar(*g, caminho);
    EXPECT_EQ(bytes(caminho).count('\n'), contar(QString(kDoOperador) + " AND Adm_Codigo_Admin = '01'") + 1);

    // A user without stores: the header alone, and the message.
    globals::gsUsuario = "SEMLOJA";
    auto h = abrir<frm_Cad_Aluguel_POS_1>();
    s->clear();
    exportar(*h, caminho);
    EXPECT_EQ(bytes(caminho), kCabecalho);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(logTextos(601001).size(), 4);
    EXPECT_EQ(logTextos(601001).value(3), "Exportação de Aluguel de POS p/ " + caminho);
}

// The list of a user without stores shows no row, says so, and Selecionar does nothing.
TEST_F(AluguelPOS, ListaDeUsuarioSemLojas) {
    globals::gsUsuario = "SEMLOJA";
    auto f = abrir<frm_Cad_Aluguel_POS_1>();
    bool selecionar = true;
    s->onModal([&](QWidget& w) {
        selecionar = habilitado(w, "cmdSelecionar");
        static_cast<RegistrySearch&>(w).Selecionar();
        click(w, "cmdSair");
    });
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    EXPECT_FALSE(selecionar);
    EXPECT_EQ(f->iModo(), 0);
}

// The print's query: every contract for "Admin", the user's administrators and stores for an
// ordinary user, none for a user without stores (never "IN ()"), the name's apostrophe doubled.
TEST_F(AluguelPOS, ImpressaoPorUsuario) {
    struct Caso { QString usuario; int linhas; };
    const Caso casos[] = {{"Admin", contar("")}, {"OPERADOR", contar(kDoOperador)}, {"D'ÁVILA", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        ops->clear();
        auto f = abrir<frm_Cad_Aluguel_POS_1>();
        click(*f, "cmdImprime");
        const QString sql = gravado("sqlQuery");
        EXPECT_EQ(gravado("windowTitle"), "Cadastro de Aluguéis de POS (Visualização)");
        ASSERT_FALSE(sql.isEmpty());
        EXPECT_FALSE(sql.contains("IN ()"));
        EXPECT_EQ(consulta(sql).recordCount(), c.linhas);
    }
    EXPECT_TRUE(sqlImpressaoAluguelPOS(regra_de_teste::restrita("'01'", "101", "D'ÁVILA"))
                    .contains("UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''ÁVILA')"));
}
