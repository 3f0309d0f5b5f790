#pragma once
// "Visão do Controle de Fluxo": the cash flow of the anticipation exports (the output file of
// the program "Ant_BBCiti_ZEL01.exe") made in a period: per row the amount offered, what the
// administrator pays the fund and for cancelled sales, what was paid the normal way, the
// cancelled and TED fund payments, and a running balance; exported and printed.
#include "management/VisaoGerencial.h"

namespace management {

// The program whose output file the view follows (a lookup key; nothing is started).
inline constexpr const char* kProgramaAntecipacao = "Ant_BBCiti_ZEL01.exe";

// The administrators the view follows: 03 and 05, of those the user may choose.
inline const QStringList kAdministradorasFluxo = {QStringLiteral("03"), QStringLiteral("05")};
// The search's statement for the export sequences ("1,2" or "0") and name.
visibilidade::Selecao sqlControleFluxo(const QString& conn, const QString& sequencias, const QString& exportacao,
                                       const visibilidade::Restricao& restricao);

class frmVisaoControleFluxo : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmVisaoControleFluxo(QWidget* parent = nullptr);
    QString nomeExportacao() const { return exportacao_; }

private:
    bool preencherListas() override;
    void depoisDaCarga() override;
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
    // The sequences of the exports of the period, joined by ","; "0" when there is none.
    QString sequencias(const QDate& de, const QDate& ate) const;

    QString exportacao_;
};

}  // namespace management
