// Every column of every company-wide registry is classified once, "Admin"'s or any holder's: the
// classification against the stand-in's catalogue both ways, every registry either classified or
// owned by its rows' administrator or store, and each window closing to anyone else exactly the
// boxes of Admin's columns.
#include "Registros.h"
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/administrators/CodOrigem.h"
#include "registries/files/CadastrosExportacao.h"
#include "registries/reference/CadastrosReferencia.h"
#include "session/Donos.h"
#include "session/DonosColunas.h"

#include <QSet>

namespace {

class ColunasDaEmpresa : public Registros {};

// Every registry the program has, by its definition.
QList<const registries::RegistryDefinition*> definicoes() {
    using namespace registries;
    QList<const RegistryDefinition*> r;
    for (const RegistryDefinition& (*d)() :
         {defAcquirer, defProduto, defTipoAjuste, defTipoLoja, defTipoOperacao, defMotivosAjustes, defProdAdmin,
          defAdminExterna, defAdministradora, defFeriado, defOrigemArq, defJanelaProcessamento, defFechamentoCont,
          defLojas, defAluguelPOS, defArqSaida, defConfig, defInstFinanceira, defJustificativa, defHorarioVerao,
          defDadosContabeis, defDadosAntecipacao})
        r << &d();
    static const frm_Cad_CodOrigem_1 codOrigem;
    r << &codOrigem.definicao();
    return r;
}

}  // namespace

// The catalogue's columns of each classified table are exactly the classified ones, each once.
TEST_F(ColunasDaEmpresa, CadaColunaUmaVez) {
    for (const donos::ColunasDaEmpresa& c : donos::colunasDaEmpresa()) {
        SCOPED_TRACE(c.tabela.toStdString());
        const QSet<QString> doAdmin(c.doAdmin.begin(), c.doAdmin.end()), deQualquer(c.deQualquer.begin(), c.deQualquer.end());
        EXPECT_EQ(doAdmin.size(), c.doAdmin.size());
        EXPECT_EQ(deQualquer.size(), c.deQualquer.size());
        EXPECT_TRUE(QSet<QString>(doAdmin).intersect(deQualquer).isEmpty());
        const QStringList catalogo =
            valor("SELECT string_agg(column_name, ',' ORDER BY column_name) FROM information_schema.columns "
                  "WHERE table_schema = current_schema() AND table_name = '" + c.tabela + "'")
                .split(u',', Qt::SkipEmptyParts);
        ASSERT_FALSE(catalogo.isEmpty());
        EXPECT_EQ(QSet<QString>(catalogo.begin(), catalogo.end()), doAdmin + deQualquer);
        // A company-wide table: its rows are the company's, not an administrator's.
        const donos::Declaracao* d = donos::de(c.tabela);
        ASSERT_TRUE(d);
        EXPECT_TRUE(!d->temDono() || c.tabela == QLatin1String("cnc_origem_arquivo") || !d->lista.isEmpty());
    }
}

// A registry is classified, or its rows are an administrator's or a store's (its key's columns or
// its table's declaration say whose); a classified one's boxes carry classified columns, and its
// window closes to anyone but Admin exactly those of Admin's, with the sentence naming them.
TEST_F(ColunasDaEmpresa, CadaRegistroClassificadoOuComDono) {
    QSet<QString> classificados;
    for (const registries::RegistryDefinition* d : definicoes()) {
        SCOPED_TRACE(d->nome.toStdString());
        const donos::ColunasDaEmpresa* c = donos::colunasDoRegistro(d->nome);
        if (!c) {
            bool dono = !d->tabela.isEmpty() && donos::de(d->tabela) && donos::de(d->tabela)->temDono();
            for (const QString& k : d->colunasChave)
                dono = dono || k.compare("Adm_Codigo_Admin", Qt::CaseInsensitive) == 0 ||
                       k.compare("Loj_Numero_Loja", Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(dono) << "a registry of the whole company without its columns classified";
            continue;
        }
        classificados << d->nome;
        QStringList fechados;
        for (const registries::Campo& f : d->campos)
            if (!f.coluna.isEmpty()) {
                const QString coluna = f.coluna.trimmed().toLower();
                EXPECT_TRUE(c->doAdmin.contains(coluna) || c->deQualquer.contains(coluna)) << coluna.toStdString();
                if (c->doAdmin.contains(coluna)) fechados << f.controle;
            }
        EXPECT_EQ(RegistryMaintenance::fraseDoAdmin(*d).contains("só pelo Admin"), !fechados.isEmpty());
    }
    // Every classified table is some registry's.
    for (const donos::ColunasDaEmpresa& c : donos::colunasDaEmpresa()) {
        bool achado = false;
        for (const QString& r : c.registros) achado = achado || classificados.contains(r);
        EXPECT_TRUE(achado || c.registros.contains("frm_Cad_CDI_Carga")) << c.tabela.toStdString();
    }
}

// The configuration entries Admin alone makes, changes and removes: the lists of administrators,
// the password policy, and any whose name speaks of logins, passwords or sessions.
TEST(EntradasDoAdmin, ListasEPoliticas) {
    const struct {
        qint64 tipo;
        const char* nome;
        bool doAdmin;
    } casos[] = {{15, "VALIDADE SENHA", true},  {16, "qualquer", true},           {18, "DIAS SEM ACESSO", true},
                 {19, "AVISO", true},            {601, "EXPORTACAO TIPO 1", true}, {615, "X", true},
                 {700, "Sessão máxima", true},   {701, "Dias de inatividade", true}, {702, "Login único", true},
                 {12, "TOLERANCIA LOTE", false}, {100, "EMPRESA", false},          {616, "INDICADORES FIM", false}};
    for (const auto& c : casos)
        EXPECT_EQ(donos::entradaDoAdmin(c.tipo, QString::fromUtf8(c.nome)), c.doAdmin) << c.tipo << ' ' << c.nome;
}
