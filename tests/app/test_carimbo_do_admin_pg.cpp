// Who last wrote the columns only Admin sets, kept by the base beside them
// (Usuario_Colunas_Admin): another user's save that keeps them keeps the stamp, so Interfaces ›
// Entrada and Saída still go for him and for Admin; a stamp not Admin's refuses, each user told
// what to do; Admin re-saves the demo's origins and output files as they stand.
#include "registries/Registros.h"
#include "registries/files/CadastrosExportacao.h"
#include "processing/frmIntEntrada.h"
#include "processing/frmIntSaida.h"
#include "support/Checkout.h"
#include "data_access/globals.h"

namespace {

class CarimboDoAdmin : public Registros {
protected:
    QString carimbo(const QString& tabela, const QString& chave, const QString& valor) {
        return this->valor("SELECT coalesce(Usuario_Colunas_Admin, 'nulo') FROM " + tabela + " WHERE " + chave + " = '" +
                           valor + "'");
    }
    template <class Form>
    static void escolherLinha(Form& w, const QString& coluna, const QString& valor) {
        ResultGrid* g = w.template findChild<ResultGrid*>();
        const odbc::Recordset rs = g->recordset();
        for (int i = 0; i < g->rowCount(); ++i)
            if (rs.valueAt(i, rs.indexOf(coluna)).toString() == valor) g->setCurrentRow(i);
    }
    // Agendar of the origin in Interfaces › Entrada as 'usuario': the messages shown.
    QStringList agendar(const QString& usuario, const QString& origem) {
        globals::gsUsuario = usuario;
        frmIntEntrada w;
        w.show();
        escolherLinha(w, "Or_Codigo", origem);
        s->clear();
        click(w, "cmdExecutar");
        return s->texts();
    }
    // Executar of the output file in Interfaces › Saída as 'usuario': the programs started.
    QStringList executar(const QString& usuario, const QString& saida) {
        globals::gsUsuario = usuario;
        frmIntSaida w;
        w.show();
        escolherLinha(w, "ArqS_Nome_Exportacao", saida);
        s->clear();
        click(w, "cmdExecutar");
        QStringList r;
        for (const process::Request& p : s->starts()) r << p.program;
        return r;
    }
};

}  // namespace

// The base alone sets the stamp, through the data login, whatever a statement names: a write of
// the columns names its writer, or nobody when it names none; a write of the other columns keeps
// it; a writer named Admin writes them all (a stamp already his stays as it is).
TEST_F(CarimboDoAdmin, BaseGuardaQuemGravouAsColunas) {
    struct Caso {
        const char* sql;
        const char* carimbo;
    };
    const Caso origens[] = {
        {"UPDATE cnc_origem_arquivo SET Or_Prioridade = 'B', Or_Sequencial = 9 WHERE Or_Codigo = 'V1'", "ADMIN"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Altr = 'OPERADOR' WHERE Or_Codigo = 'V1'", "ADMIN"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Colunas_Admin = 'OPERADOR' WHERE Or_Codigo = 'V1'", "ADMIN"},
        {"UPDATE cnc_origem_arquivo SET Or_Path_Entrada = '/outra' WHERE Or_Codigo = 'V1'", "nulo"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Altr = 'OPERADOR' WHERE Or_Codigo = 'V1'", "nulo"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Altr = ' Admin' WHERE Or_Codigo = 'V1'", "nulo"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Altr = 'admin ' WHERE Or_Codigo = 'V1'", "admin"},
        {"UPDATE cnc_origem_arquivo SET Usuario_Altr = 'ADMIN' WHERE Or_Codigo = 'V1'", "admin"},
        {"UPDATE cnc_origem_arquivo SET Or_Path_Executavel = '/x', Usuario_Colunas_Admin = 'Admin', "
         "Usuario_Altr = 'OPERADOR' WHERE Or_Codigo = 'V1'", "OPERADOR"},
        {"UPDATE cnc_origem_arquivo SET Or_Nome_Executavel = 'y', Usuario_Colunas_Admin = 'Admin' WHERE Or_Codigo = 'V1'",
         "nulo"},
    };
    for (const Caso& c : origens) {
        EXPECT_EQ(recusaDoLogin(c.sql, "zel_dados"), "") << c.sql;
        EXPECT_EQ(carimbo("cnc_origem_arquivo", "Or_Codigo", "V1"), c.carimbo) << c.sql;
    }
    // A new origin is its writer's: the procedure names none, the save's stamp of the row names him.
    EXPECT_EQ(recusaDoLogin("INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Usuario_Colunas_Admin) "
                            "VALUES ('ZZ', 'Nova', 'Admin')", "zel_dados"), "");
    EXPECT_EQ(carimbo("cnc_origem_arquivo", "Or_Codigo", "ZZ"), "nulo");

    const Caso saidas[] = {
        {"SELECT * FROM sp_CNC_Arquivos_Saida_alt('CONTABIL', 'KZ_ZEL08.EXE', '', 'C:\\Concil\\Saida\\Contabil', 0, "
         "'OPERADOR', (SELECT to_char(Data_Hora_Altr, 'DD/MM/YYYY HH24:MI:SS') FROM cnc_arquivos_saida WHERE "
         "ArqS_Nome_Exportacao = 'CONTABIL'), 1, (SELECT ArqS_Path_Executavel FROM cnc_arquivos_saida WHERE "
         "ArqS_Nome_Exportacao = 'CONTABIL'), 'Outra descrição', 0)", "ADMIN"},
        {"UPDATE cnc_arquivos_saida SET ArqS_Path_Saida = '/saida', ArqS_Ultimo_Sequencial = 4 "
         "WHERE ArqS_Nome_Exportacao = 'CONTABIL'", "ADMIN"},
        {"UPDATE cnc_arquivos_saida SET ArqS_F_Proc_Local = 0, Usuario_Altr = 'OPERADOR' "
         "WHERE ArqS_Nome_Exportacao = 'CONTABIL'", "OPERADOR"},
        {"UPDATE cnc_arquivos_saida SET ArqS_Num_Exportador = 9 WHERE ArqS_Nome_Exportacao = 'CONTABIL'", "nulo"},
        {"SELECT * FROM sp_CNC_Arquivos_Saida_alt('CONTABIL', 'KZ_ZEL08.EXE', '', '/saida', 4, 'Admin', "
         "(SELECT to_char(Data_Hora_Altr, 'DD/MM/YYYY HH24:MI:SS') FROM cnc_arquivos_saida WHERE "
         "ArqS_Nome_Exportacao = 'CONTABIL'), 1, '/bin/true', 'Outra descrição', 0)", "Admin"},
    };
    for (const Caso& c : saidas) {
        EXPECT_EQ(recusaDoLogin(c.sql, "zel_dados"), "") << c.sql;
        EXPECT_EQ(carimbo("cnc_arquivos_saida", "ArqS_Nome_Exportacao", "CONTABIL"), c.carimbo) << c.sql;
    }
}

// OPERADOR changes only V1's priority in Origens de Arquivos and only CONTABIL's description in
// Arquivos de Saída: the stamps stay Admin's, and Agendar and Executar go for him and for Admin.
// Once a write of the columns names another user, both refuse, Admin told what to do himself.
TEST_F(CarimboDoAdmin, SalvarDeOutroUsuarioNaoParaAsInterfaces) {
    globals::gsUsuario = "OPERADOR";
    {
        auto f = abrir<frm_Cad_OrigemArq_1>();
        type(*f, "txtNomeOrigem", "Vendas ALFA CARD");
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        f->definirCampo("optPrioridade", "B");
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    }
    EXPECT_EQ(valor("SELECT Or_Prioridade || '|' || Usuario_Altr FROM cnc_origem_arquivo WHERE Or_Codigo = 'V1'"),
              "B|OPERADOR");
    EXPECT_EQ(carimbo("cnc_origem_arquivo", "Or_Codigo", "V1"), "ADMIN");
    {
        auto f = abrir<frm_Cad_ArqSaida_1>();
        type(*f, "txtNomeExport", "CONTABIL");
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        type(*f, "txtDesc", "Contabilidade, descrição do OPERADOR");
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    }
    EXPECT_EQ(valor("SELECT Usuario_Altr FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'CONTABIL'"), "OPERADOR");
    EXPECT_EQ(carimbo("cnc_arquivos_saida", "ArqS_Nome_Exportacao", "CONTABIL"), "ADMIN");

    const QString exportador = pastaDoCheckout() + "/scripts/exportador-demo";
    const int antes = valor("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = 'V1'").toInt();
    for (const char* usuario : {"OPERADOR", "Admin"}) {
        SCOPED_TRACE(usuario);
        EXPECT_EQ(agendar(usuario, "V1"), QStringList{"Processamento agendado com sucesso!"});
        EXPECT_EQ(executar(usuario, "CONTABIL"), QStringList{exportador});
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = 'V1'").toInt(), antes + 2);

    // A stamp not Admin's: nothing queued nor started, each told his sentence.
    db->exec("UPDATE cnc_origem_arquivo SET Or_Path_Entrada = '/outra', Usuario_Altr = 'OPERADOR' WHERE Or_Codigo = 'V1';"
             "UPDATE cnc_arquivos_saida SET ArqS_Nome_Executavel = 'OUTRO.EXE', Usuario_Altr = 'OPERADOR' "
             "WHERE ArqS_Nome_Exportacao = 'CONTABIL'");
    const QString fila = valor("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = 'V1'");
    const struct {
        const char* usuario;
        QString entrada, saida;
    } casos[] = {{"OPERADOR", frmIntEntrada::kNaoDoAdmin, frmIntSaida::kNaoDoAdmin},
                 {"Admin", frmIntEntrada::kNaoDoAdminParaOAdmin, frmIntSaida::kNaoDoAdminParaOAdmin}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        EXPECT_EQ(agendar(c.usuario, "V1"), QStringList{c.entrada});
        EXPECT_TRUE(executar(c.usuario, "CONTABIL").isEmpty());
        EXPECT_EQ(s->texts(), QStringList{c.saida});
    }
    EXPECT_FALSE(frmIntEntrada::kNaoDoAdminParaOAdmin.contains("Peça ao Admin"));
    EXPECT_FALSE(frmIntSaida::kNaoDoAdminParaOAdmin.contains("Peça ao Admin"));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = 'V1'"), fila);
}

// The demo's origins and output files name programs where the demo is loaded: Admin saves each
// as it stands, and his save stamps their columns with his name again where it did not already.
TEST_F(CarimboDoAdmin, AdminRegravaAsOrigensEOsArquivosDaDemo) {
    db->exec("UPDATE cnc_origem_arquivo SET Or_Path_Saida = Or_Path_Saida || '2' WHERE Or_Codigo = 'V1'");
    EXPECT_EQ(carimbo("cnc_origem_arquivo", "Or_Codigo", "V1"), "nulo");
    auto f = abrir<frm_Cad_OrigemArq_1>();
    for (const char* nome : {"Vendas ALFA CARD", "TEF das lojas", "Extrato Banco 341"}) {
        SCOPED_TRACE(nome);
        type(*f, "txtNomeOrigem", nome);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        EXPECT_TRUE(QFileInfo(texto(*f, "txtPathExec")).isExecutable()) << texto(*f, "txtPathExec").toStdString();
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    }
    EXPECT_EQ(carimbo("cnc_origem_arquivo", "Or_Codigo", "V1"), "Admin");
    auto g = abrir<frm_Cad_ArqSaida_1>();
    for (const char* nome : {"CONTABIL", "CONTABIL_NE", "ANTECIPACAO", "SAP"}) {
        SCOPED_TRACE(nome);
        type(*g, "txtNomeExport", nome);
        click(*g, "cmdLocalizar");
        ASSERT_EQ(g->iModo(), 2) << s->last().text.toStdString();
        EXPECT_TRUE(QFileInfo(texto(*g, "txtExec")).isExecutable()) << texto(*g, "txtExec").toStdString();
        s->clear();
        click(*g, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
        // The demo's stamp already named him: his untouched save leaves it as it was.
        EXPECT_EQ(carimbo("cnc_arquivos_saida", "ArqS_Nome_Exportacao", nome), "ADMIN");
    }
}
