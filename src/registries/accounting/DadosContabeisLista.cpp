// The accounting data search list and inquiry, and the read-only detail the inquiry opens.
#include "forms/BotaoPadrao.h"
#include "platform/core/Format.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/KeyGrid.h"
#include "registries/accounting/frm_Cad_DCon_2.h"
#include "registries/accounting/frm_Cad_DCon_3.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace registries;

const DefinicaoListaVigencias& registries::listaDadosContabeis() {
    static const DefinicaoListaVigencias d = [] {
        DefinicaoListaVigencias d;
        d.nome = QStringLiteral("frm_Cad_DCon_2");
        d.legenda = QStringLiteral("Localizar Cadastros de Dados Contábeis");
        d.legendaConsulta = QStringLiteral("Consulta de Dados Contábeis");
        d.grade = QStringLiteral("dgDCon");
        using F = odbc::ColumnFormat;
        // The rates as the record's own rate grid shows them ("1,25").
        d.colunas = {{"Produto", "Prod_Nome_Produto"},      {"Administradora", "Adm_Nome_Administradora"},
                     {"Loja", "Loj_Nome_Loja"},              {"Data Inicial", "DCont_Data_Inicial", F::Date},
                     {"Data Final", "Data_Final", F::Date},  {"Tarifa", "DCont_Tarifa", F::Money},
                     {"Desconto", "DCont_Desconto", F::Money}, {"Advaloren", "DCont_Advaloren", F::Money}};
        d.leitura = QStringLiteral("CNC_CONS_DCONT");
        d.leituraPorUsuario = QStringLiteral("CNC_CONS_DCONT_POR_USUARIO");
        d.retorno = {"Loj_Numero_Loja", "Adm_Codigo_Admin", "Prod_Codigo", "DCont_Data_Inicial", "DATA_FINAL"};
        return d;
    }();
    return d;
}

frm_Cad_DCon_2::frm_Cad_DCon_2(QWidget* parent, bool consulta) : ListaVigencias(listaDadosContabeis(), consulta, parent) {
    propriedadeConsulta = QStringLiteral("bConsultaExternaDCont");
    detalhe = [this](const QStringList& chave) {
        frm_Cad_DCon_3 d(chave, this);
        inquiry::abrirDetalhe(d, false);
    };
}

QStringList frm_Cad_DCon_2::escolher(QWidget* parent) {
    frm_Cad_DCon_2 lista(parent);
    FormHelper::mostrarModal(lista);
    return lista.escolhida();
}

// ---- the detail ----------------------------------------------------------------------------

namespace {

frm_Cad_DCon_3& detalhe(RegistryMaintenance& f) { return static_cast<frm_Cad_DCon_3&>(f); }

const RegistryDefinition& defDetalhe() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d = defDadosContabeis();
        d.nome = QStringLiteral("frm_Cad_DCon_3");
        d.legenda = QStringLiteral("Detalhe do Registro de Dados Contábeis");
        d.menu.clear();
        d.lista = {};
        d.frases[Acao::Carga] = QStringLiteral("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.");
        d.depois[Passo::Carga] = [](RegistryMaintenance& f) { detalhe(f).mostrarRegistro(); };
        d.depois.erase(Passo::Excluir);
        d.depois.erase(Passo::NaoExclui);
        return d;
    }();
    return d;
}

}  // namespace

frm_Cad_DCon_3::frm_Cad_DCon_3(const QStringList& chave, QWidget* parent) : frm_Cad_DCon_1(defDetalhe(), parent), chave_(chave) {
    setWindowFlag(Qt::Dialog);
    // Sair is its only command.
    for (const char* n : {"cmdLocalizar", "cmdAdiciona", "cmdImprime", "cmdExporta", "cmdSalvar", "cmdCancelar", "cmdExcluir",
                          "cmdAjuda"})
        forms::botaoPadrao(*this, QString::fromLatin1(n)).hide();
    // It checks itself against the menu's options at each activation and counts itself among
    // the open windows while it is open.
    base()->setContagem(FormHelper::Conta);
}

// Runs at the end of the load: the key to the fields, the record read and shown as Localizar
// shows it, then every field locked. Not found or failed: the detail closes.
void frm_Cad_DCon_3::mostrarRegistro() {
    const bool lido = FormHelper::trap(definicao().frase(Acao::Carga), [this] {
        const std::pair<const char*, QString> codigos[] = {
            {"dcLojID", chave_.value(0)}, {"dcAdmID", chave_.value(1)}, {"dcProdID", chave_.value(2)}};
        for (const auto& [n, codigo] : codigos)
        {
            auto& c = controle<QComboBox>(n);
            c.setCurrentIndex(c.findData(codigo));
        }
        controle<QDateEdit>("dtpInicial").setDate(fmt::readDate(chave_.value(3)));
        controle<QDateEdit>("dtpFinal").setDate(fmt::readDate(chave_.value(4)));
        Localizar();
    });
    if (!lido || iModo() != 2) {
        base()->fechar();
        return;
    }
    travar();
}

void frm_Cad_DCon_3::travar() {
    for (const char* n : {"dtpInicial", "dtpFinal", "dcProdID", "dcAdmID", "dcLojID", "txtJuros", "txtQtdEventos",
                          "txtQtdSubContas", "updTarifa", "updEvento", "updConta"})
        controle<QWidget>(n).setEnabled(false);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(QLatin1String("opt"))) b->setEnabled(false);
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (t->objectName().startsWith(QLatin1String("txtDataRec")) || t->objectName().startsWith(QLatin1String("txtDiaCorte")) ||
            t->objectName().startsWith(QLatin1String("txtDiaMesDRec")))
            t->setEnabled(false);
    for (QComboBox* c : findChildren<QComboBox*>())
        if (c->objectName().startsWith(QLatin1String("cboDataRec"))) c->setEnabled(false);
    // The grids take no key: no typing, no rows added or removed.
    for (KeyGrid* g : findChildren<KeyGrid*>()) {
        g->aceita = [](int, int) { return false; };
        g->aoSoltar = nullptr;
        g->definirCelulas(KeyGrid::Celulas::Livres);
        g->aoDigitar = nullptr;
        g->aoMover = nullptr;
    }
    controle<KeyGrid>("flgTarifa").setCurrentCell(1, 1);
    // The editing frame stays enabled, so the grids scroll and the tabs turn.
    if (QWidget* p = pagina(0)) p->setEnabled(true);
}
