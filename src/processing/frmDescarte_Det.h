#pragma once
// The five read-only windows of one record of a processing's discard log: a generic processing
// error and a discarded receipt, adjustment, transaction or forecast (RV). One window made
// from five tables; each keeps its own form name and caption. The discard-log list opens them
// with the processing key and the record's sequential.
#include "forms/DetailForm.h"
#include "processing/ChaveArqProc.h"
#include "processing/LogDescartes.h"

class QTabWidget;

class frmDescarte_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmDescarte_Det(processing::TipoDescarte tipo, const inquiry::ChaveArqProc& chave, qint32 sequencial,
                    QWidget* parent = nullptr);
    // Shows a new window modally; a record not found closes it unseen and raises 364.
    static void mostrar(processing::TipoDescarte tipo, const inquiry::ChaveArqProc& chave, qint32 sequencial,
                        QWidget* parent);
    const inquiry::ChaveArqProc& chave() const { return chave_; }

    // The form name of each kind (frmErroGeneric_Det, frmDescRec_Det, …).
    static QString nomeForm(processing::TipoDescarte tipo);
    // The rules of the boxes, for the fields that have one.
    static QString validade(const QVariant& v);                       // 2512 -> 12/25
    static QString parcela(const QVariant& numero, const QVariant& de);   // 2, 10 -> 02/10

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar() override;

    processing::TipoDescarte tipo_;
    inquiry::ChaveArqProc chave_;
    qint32 sequencial_;
    QTabWidget* abas_;
};
