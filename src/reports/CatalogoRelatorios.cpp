#include "reports/CatalogoRelatorios.h"
#include <QHash>

namespace CatalogoRelatorios {

namespace {
QHash<qint32, Ramo>& ramos() {
    static QHash<qint32, Ramo> r;
    return r;
}
}  // namespace

const QVector<Entrada>& entradas() {
    // The descriptions are the system's own, as written.
    static const QVector<Entrada> e = {
        {4610, QStringLiteral("Relatório de Faixa de Valores"),
         QStringLiteral("Possuí informações gerenciais/estatísticas, por valor das transações efetuadas em um determinado "
                        "período. Todas as informações são baseadas em transações conciliadas."),
         QStringLiteral("framFiltros0"), 602021},
        {4611, QStringLiteral("Relatório de Sintético de Transações"),
         QStringLiteral("Possuí informações sintéticas de transações por produtos, agrupados por loja e forma de "
                        "pagamento. Todas as informações são baseadas em transações conciliadas."),
         QStringLiteral("framFiltros1"), 602022},
        {4612, QStringLiteral("Estratificação Movimentações por Tipo"),
         QStringLiteral("Relatório de estratificação movimentações por tipo."), QStringLiteral("framFiltros2"), 602023},
        {4613, QStringLiteral("Identificação das Diferenças de Pagamentos"),
         QStringLiteral("Identificação das diferenças de pagamentos."), QStringLiteral("framFiltros3"), 602024},
        {4614, QStringLiteral("Relatório das Antecipações Efetuadas"),
         QStringLiteral("Um relatório que demonstre as antecipações efetuadas (já possui um código no arquivo "
                        "identificador) informando a loja, administradora, meio de pagamento, período (vcto e pgto), "
                        "desconto TX Adm e desconto da Antecipação."),
         QStringLiteral("framFiltros4"), 602025},
        {4615, QStringLiteral("Débitos/Créditos Enviados pela Administradora"),
         QStringLiteral("Relatório de débitos/créditos enviados pelas administradoras. Estas informações são enviadas nos "
                        "arquivos mas não serão utilizadas para a conciliação, apenas para relatório. Serão utilizadas na "
                        "conciliaçao do pagamento em banco diretamente no R/3."),
         QStringLiteral("framFiltros5"), 602026},
        {4616, QStringLiteral("Conciliações Efetuadas Visão Lojas"),
         QStringLiteral("Relatório de conciliações efetuadas visão lojas."), QStringLiteral("framFiltros6"), 602027},
        {4617, QStringLiteral("Conciliações Efetuadas Visão Administradoras"),
         QStringLiteral("Relatório de conciliação efetuadas visão administradoras."), QStringLiteral("framFiltros6"), 602028},
        {4618, QStringLiteral("Conciliações Efetuadas Visão Motivo"), QStringLiteral("Conciliação efetuadas visão motivo."),
         QStringLiteral("framFiltros6"), 602029},
        {4619, QStringLiteral("Pendências de Conciliação"), QStringLiteral("Relatório para acompanhamento gerencial."),
         QStringLiteral("framFiltros9"), 602030},
        {4620, QStringLiteral("Evolução Movimentações por Loja"),
         QStringLiteral("Relatório de evolução de movimentações por loja."), QStringLiteral("framFiltros10"), 602031},
        {4621, QStringLiteral("Evolução Movimentações por Admin/Produto"),
         QStringLiteral("Relatório de evolução movimentações por administradora ou produto."),
         QStringLiteral("framFiltros10"), 602032},
        {4622, QStringLiteral("Evolução Movimentações por Motivo Concil."),
         QStringLiteral("Evolução movimentações por motivo conciliação."), QStringLiteral("framFiltros10"), 602033},
        {4623, QStringLiteral("Diário Auxiliar de Liquidações das Administradoras"),
         QStringLiteral("Diário Auxiliar de Liquidação das Administradora"), QStringLiteral("framFiltros11"), 602034},
        {4624, QStringLiteral("Diário Auxiliar de Recebimentos TEF"), QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
         QStringLiteral("framFiltros11"), 602035},
        {4625, QStringLiteral("Vendas Parceladas"),
         QStringLiteral("Vendas Parceladas. O Número de Parcelas no caso de ser omitido (0), indicará a seleção de um "
                        "relatório geral, independente do número de parcelas."),
         QStringLiteral("FramFiltros12"), 602036},
        {4626, QStringLiteral("Carta de Circularização"),
         QStringLiteral("Emissão da Carta de Circularização de acordo com a necessidade dos Auditores."),
         QStringLiteral("FramFiltros13"), 602037},
        {4627, QStringLiteral("Relatório de Aging em Aberto"),
         QStringLiteral("Relatório de Aging em Aberto (A Vencer ou Vencido)."), QStringLiteral("FramFiltros14"), 602038},
        {4628, QStringLiteral("Relatório de Atraso no Pagamento pela Administradora"),
         QStringLiteral("Relatório de Atraso do Pagamento pela Administradora até uma data estabelecida."),
         QStringLiteral("FramFiltros15"), 602039},
        {4632, QStringLiteral("Relatório por Justificativa"),
         QStringLiteral("Relatório de Conciliações Manuais por Justificativa"), QStringLiteral("FramFiltros16"), 602040},
        {4633, QStringLiteral("Relatório de Previsão Contábil"), QStringLiteral("Relatório de Previsão Contábil"),
         QStringLiteral("FramFiltros17"), 602041},
        {4634, QStringLiteral("Relatório de Saldo da Administradora"), QStringLiteral("Relatório de Saldo da Administradora"),
         QStringLiteral("FramFiltros18"), 602042},
        {4637, QStringLiteral("Relatório de Meios de Pagamento - PBM"),
         QStringLiteral("Relatório de Meios de Pagamento - PBM"), QStringLiteral("framFiltros1"), 602048},
        {4638, QStringLiteral("Relatório Sintético de Transações - PBM"),
         QStringLiteral("Relatório Sintético de Transações - PBM"), QStringLiteral("framFiltros1"), 602049},
        {4639, QStringLiteral("Relatório Sintético Transações por Período"),
         QStringLiteral("Relatório Sintético Transações por Período"), QStringLiteral("FramFiltros22"), 602049},
        {4640, QStringLiteral("Relatório de Chargeback"), QStringLiteral("Relatório de Chargeback"),
         QStringLiteral("FramFiltros19"), 0},
    };
    return e;
}

const Entrada* entrada(qint32 codigo) {
    for (const Entrada& e : entradas())
        if (e.codigo == codigo) return &e;
    return nullptr;
}

void registrarRamo(qint32 codigo, Ramo r) {
    if (r) ramos().insert(codigo, std::move(r));
    else ramos().remove(codigo);
}

Ramo ramo(qint32 codigo) { return ramos().value(codigo); }

}  // namespace CatalogoRelatorios
