/*
 * Connects a window's buttons and list to the held result and runs its searches. ligar() must come
 * before a search, clear, selection or export, since it creates the consulta_ they use. A search
 * runs validar(), buscar(), mostrar() and depoisDaBusca() in that order, and a refusal by either
 * of the first two leaves the held result and the list as they were.
 */
#include "forms/InquiryForm.h"

#include "forms/BotaoPadrao.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/ResultGrid.h"

namespace inquiry {

InquiryForm::InquiryForm(const QString& nome, const QString& legenda, QWidget* parent)
    : QWidget(parent), base_(FormHelper::deConsulta(*this, nome, legenda, [this] { carregar(); })) {}

InquiryForm::~InquiryForm() = default;

QString InquiryForm::conexao() { return inquiry::conexao(); }

void InquiryForm::ligar(ResultGrid& lista, DefinicaoJanela definicao, const Botoes& botoes) {
    // Both sentences are copied before the move below, which leaves definicao without dependable
    // contents.
    fraseLocalizar_ = definicao.fraseLocalizar;
    fraseImprimir_ = definicao.fraseImprimir;
    consulta_ = new InquiryResult(*this, lista, std::move(definicao));
    auto ao = [this](const QString& nome, std::function<void()> acao) {
        if (!nome.isEmpty()) forms::ligarBotao(*this, nome, std::move(acao));
    };
    const auto selecionar = [this] {
        FormHelper::operacao([this] { consulta_->selecionar([this](const odbc::Recordset& rs) { abrir(rs); }); });
    };
    ao(botoes.localizar, [this] { localizar(); });
    ao(botoes.limpar, [this] {
        FormHelper::operacao([this] {
            limparFiltros();
            consulta_->limpar();
        });
    });
    ao(botoes.selecionar, selecionar);
    // The list's own request runs the same action as the button, so both go through the check of
    // the current row.
    connect(&lista, &ResultGrid::selectRequested, this, selecionar);
    ao(botoes.exportar, [this] { FormHelper::operacao([this] { consulta_->exportar(); }); });
    ao(botoes.imprimir, [this] { FormHelper::trap(fraseImprimir_, [this] { imprimir(); }); });
    ao(botoes.sair, [this] { close(); });
}

void InquiryForm::localizar() {
    FormHelper::consulta(fraseLocalizar_, [this] {
        if (!validar()) return;
        const std::optional<odbc::Recordset> rs = buscar(conexao());
        if (!rs) return;
        consulta_->mostrar(*rs);
        depoisDaBusca();
    });
}

std::optional<odbc::Recordset> InquiryForm::buscar(const QString& conn) {
    InquiryStatement q;
    if (!filtros(q, conn)) return std::nullopt;
    return q.executar(conn);
}

}  // namespace inquiry
