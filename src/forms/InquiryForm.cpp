#include "forms/InquiryForm.h"

#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/ResultGrid.h"

#include <QPushButton>

namespace inquiry {

InquiryForm::InquiryForm(const QString& nome, const QString& legenda, QWidget* parent) : QWidget(parent) {
    setObjectName(nome);
    setWindowTitle(legenda);
    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] {
        // Inquiries open at the top left of the main window's client area.
        move(3, 3);
        carregar();
    });
}

InquiryForm::~InquiryForm() = default;

QString InquiryForm::conexao() { return inquiry::conexao(); }

void InquiryForm::ligar(ResultGrid& lista, DefinicaoJanela definicao) {
    fraseLocalizar_ = definicao.fraseLocalizar;
    consulta_ = new InquiryResult(*this, lista, std::move(definicao));
    auto ao = [this](const char* nome, auto acao) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome))) connect(b, &QPushButton::clicked, this, acao);
    };
    const auto selecionar = [this] {
        FormHelper::operacao([this] { consulta_->selecionar([this](const odbc::Recordset& rs) { abrir(rs); }); });
    };
    ao("cmdLocalizar", [this] { localizar(); });
    ao("cmdLimpar", [this] {
        FormHelper::operacao([this] {
            limparFiltros();
            consulta_->limpar();
        });
    });
    ao("cmdSelecionar", selecionar);
    connect(&lista, &ResultGrid::selectRequested, this, selecionar);
    ao("cmdExportar", [this] { FormHelper::operacao([this] { consulta_->exportar(); }); });
    ao("cmdImprime", [this] { FormHelper::trap(ErrorBoxes::kRelatorio, [this] { imprimir(); }); });
    ao("cmdSair", [this] { close(); });
}

void InquiryForm::localizar() {
    FormHelper::consulta(fraseLocalizar_, [this] {
        if (!validar()) return;
        const QString conn = conexao();
        InquiryStatement q;
        if (!filtros(q, conn)) return;
        consulta_->mostrar(q.executar(conn));
        depoisDaBusca();
    });
}

}  // namespace inquiry
