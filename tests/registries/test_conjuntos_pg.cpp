// The saves that replace a whole set of rows (a pair's origin codes, an output file's document
// types, a profile's grants, a user's links) against a second session that changes the set
// between Localizar and Salvar: the save is refused with the registry's sentence, and the other
// session's rows stay as it left them.
#include "Registros.h"
#include "forms/KeyGrid.h"
#include "registries/files/CadastrosExportacao.h"
#include "security_admin/Seguranca.h"
#include "registries/administrators/CodOrigem.h"
#include <QTest>

using namespace registries;

namespace {

// Each case here is a lost-update scenario: a window locates a record, SQL run directly on the
// database changes the set of rows behind it, and the window then tries to save what it read
// earlier. The cases are plain data, with callbacks for the window-specific steps, and a single
// parameterised test runs them all. The order is what matters: locate, write from outside, read
// the set as a baseline, edit, save, read the set again. A case passes when the refusal is shown
// and both readings match.
struct Caso {
    const char* why;
    std::function<std::unique_ptr<RegistryMaintenance>(Registros&)> localizar;   // opened, the record found
    const char* outraSessao;   // what the second session writes meanwhile
    // Runs after the outside write and just before the save. An empty function is skipped, so such
    // a case saves with nothing edited and must still be refused.
    std::function<void(RegistryMaintenance&)> editar;   // the user's own change, if any
    const char* frase;         // the refusal
    const char* conjunto;      // the set, read after the save: the second session's
    // Null where the set depends on the stored data or ends up empty; the test then relies only on
    // the readings before and after the save being equal.
    const char* esperado;
};

// Returns the base type so that one test can drive every window; a callback needing a member of
// the concrete form has to cast back to it.
template <class Form>
std::unique_ptr<RegistryMaintenance> aberto(Registros&) {
    auto f = std::make_unique<Form>();
    f->show();
    return f;
}

const char* kFraseSeguranca = "O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar.";

std::vector<Caso> casos() {
    return {
        {"códigos de origem: a linha acrescentada não apaga o código que a outra sessão trocou",
         [](Registros& r) {
             // The pair chosen here must be the one named in the case's SQL, otherwise the outside
             // write would touch another record's set.
             auto f = aberto<frm_Cad_CodOrigem_1>(r);
             escolher(*f, "dcAdmin", "01");
             escolher(*f, "dcLoja", "101");
             click(*f, "cmdLocalizar");
             return f;
         },
         "UPDATE cnc_codigo_origem SET AdmLj_Codigo_Origem = 'OUTRA' WHERE Adm_Codigo_Admin = '01' "
         "AND Loj_Numero_Loja = 101 AND AdmLj_Sequencial = 2",
         [](RegistryMaintenance& f) {
             KeyGrid& g = *static_cast<frm_Cad_CodOrigem_1&>(f).flgOrigem;
             g.setCurrentCell(g.rowCount() - 1, 1);
             QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);
             // The row count is read again because the insert has just lengthened the grid. NOVO9
             // is typed into the new last row, and its absence from the expected list shows that
             // the refused save wrote nothing.
             g.setCurrentCell(g.rowCount() - 1, 1);
             QTest::keyClicks(&g, "NOVO9");
         },
         "Os Códigos de Origem dessa Loja e Administradora foram alterados por outro usuário desde a consulta. "
         "Consulte-os novamente.",
         "SELECT string_agg(AdmLj_Codigo_Origem, ',' ORDER BY AdmLj_Sequencial) FROM cnc_codigo_origem "
         "WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 101",
         "0010000101,OUTRA,ALFA101C"},
        {"arquivos de saída: os tipos de documento que a outra sessão gravou ficam",
         [](Registros& r) {
             // Only administrator 05's row is changed from outside, so the expected text keeps
             // 03=AN;VD and shows 05=CN.
             auto f = aberto<frm_Cad_ArqSaida_1>(r);
             type(*f, "txtNomeExport", "ANTECIPACAO");
             click(*f, "cmdLocalizar");
             return f;
         },
         "UPDATE cnc_assoc_tipo_documento SET assoc_Tipo_documento = 'CN' WHERE ArqS_Nome_Exportacao = 'ANTECIPACAO' "
         "AND Adm_Codigo_Admin = '05'",
         {},
         "O Arquivo de Saída foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         "SELECT string_agg(Adm_Codigo_Admin || '=' || assoc_Tipo_documento, ',' ORDER BY Adm_Codigo_Admin) "
         "FROM cnc_assoc_tipo_documento WHERE ArqS_Nome_Exportacao = 'ANTECIPACAO'",
         "03=AN;VD,05=CN"},
        {"perfis: a função que a outra sessão concedeu não é retirada",
         [](Registros& r) {
             // A profile is keyed by code and system together, so both are typed before locating.
             auto f = aberto<frm_Cad_Perfis_1>(r);
             type(*f, "txtCodInt", "4");
             type(*f, "txtSistema", "Zel");
             click(*f, "cmdLocalizar");
             return f;
         },
         "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) SELECT min(Cod_Opcao_Menu), 4, 'Zel' "
         "FROM opcao_menu WHERE Cod_Opcao_Menu NOT IN (SELECT Cod_Opcao_Menu FROM crm_opcao_menu_perfil "
         "WHERE Codigo_Perfil = 4 AND Sistema = 'Zel')",
         {},
         kFraseSeguranca,
         "SELECT string_agg(Cod_Opcao_Menu::text, ',' ORDER BY Cod_Opcao_Menu) FROM crm_opcao_menu_perfil "
         "WHERE Codigo_Perfil = 4 AND Sistema = 'Zel'",
         nullptr},
        {"usuários: a loja que a outra sessão desligou do usuário não volta",
         [](Registros& r) {
             // The outside write removes every link of this user, so string_agg gives NULL; a link
             // restored by the save would make the second reading differ.
             auto f = aberto<frm_Cad_Users_1>(r);
             type(*f, "txtLogin", "CONSULTA");
             click(*f, "cmdLocalizar");
             return f;
         },
         "DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'CONSULTA'",
         {},
         kFraseSeguranca,
         "SELECT string_agg(Loj_Numero_Loja::text, ',' ORDER BY Loj_Numero_Loja) FROM cnc_usuario_loja "
         "WHERE Usu_Nome_Usuario = 'CONSULTA'",
         nullptr},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// failures then show the case's sentence instead of raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.why; }

class Conjuntos : public Registros, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(Conjuntos, OutraSessaoMudouOConjuntoDesdeALeitura) {
    const Caso& c = GetParam();
    auto f = c.localizar(*this);
    // Without a located record the save would take another path and the refusal would prove
    // nothing, so the test stops here.
    ASSERT_EQ(f->iModo(), 2) << s->texts().join(" | ").toStdString();
    db->exec(c.outraSessao);
    // Read after the outside write and before the save, so it holds exactly what the save must
    // leave untouched.
    const QString daOutraSessao = valor(c.conjunto);
    if (c.esperado) { EXPECT_EQ(daOutraSessao, c.esperado); }
    if (c.editar) c.editar(*f);
    // Drops the messages of the search, so the checks below see only what the save says.
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_TRUE(s->last().text.contains(c.frase)) << s->last().text.toStdString();
    // Searches all the messages, not just the last, so a success sentence followed by a refusal
    // also fails.
    EXPECT_FALSE(s->texts().contains(f->definicao().alterado.texto)) << s->texts().join(" | ").toStdString();
    EXPECT_EQ(valor(c.conjunto), daOutraSessao);
}

// Test names accept only letters, digits and underscores, so the index is used (caso0, caso1)
// rather than the accented sentence.
INSTANTIATE_TEST_SUITE_P(Janelas, Conjuntos, ::testing::ValuesIn(casos()),
                         [](const auto& i) { return "caso" + std::to_string(i.index); });
