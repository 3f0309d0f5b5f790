#!/usr/bin/env python3
"""Movement of the demo chain: sales seen by the stores, the TEF and the administrators, their
instalments, the forecasts (RO) that group them, the bank receipts that pay the forecasts,
adjustments, processed and exported files, manual reconciliations, batches, provisions,
proposals and open balances.

Deterministic (fixed seed, fixed calendar, "today" = 2024-06-30). CONCIL_DEMO_SIZE=demo gives
the first half of 2024 at a few sales per store and day; "volume" gives 18 months and more than
a million transactions. Rows are written to tab-separated files and loaded with \\copy.
Amounts are handled in integer cents so that every total adds up exactly.
"""
import datetime as dt
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

SIZE = os.environ.get("CONCIL_DEMO_SIZE", "demo")
PSQL = os.environ.get("PSQL", "psql")
TODAY = dt.date(2024, 6, 30)
if SIZE == "volume":
    START, SALES_PER_STORE_DAY = dt.date(2023, 1, 2), 214
else:
    START, SALES_PER_STORE_DAY = dt.date(2024, 1, 2), 12
END = TODAY
rnd = random.Random(20240630)

# Administrator behaviour: share of sales, fee (basis points), days to pay, domicile bank.
ADMINS = {
    "01": dict(share=30, fee=250, lag=30, bank=341, prod="CC"),
    "02": dict(share=20, fee=265, lag=30, bank=237, prod="CC"),
    "03": dict(share=20, fee=120, lag=1, bank=341, prod="CE"),
    "04": dict(share=12, fee=110, lag=1, bank=237, prod="CE"),
    "05": dict(share=8, fee=400, lag=15, bank=1, prod="VO"),
    "06": dict(share=5, fee=300, lag=30, bank=1, prod="PB"),
    "07": dict(share=5, fee=280, lag=15, bank=237, prod="TF"),
}
ADMIN_CODES = list(ADMINS)
ADMIN_WEIGHTS = [ADMINS[a]["share"] for a in ADMIN_CODES]
USERS = ["ADMIN", "ANALISTA1", "ANALISTA2", "SUPERVISOR"]
JUSTIFICATIONS = [1, 2, 3, 4, 5]
STATUS_TABLE = {}


def psql_query(sql):
    out = subprocess.run([PSQL, "-X", "-A", "-t", "-F", "\t", "-c", sql], check=True,
                         capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines() if line]


def money(cents):
    if cents is None:
        return None
    sign = "-" if cents < 0 else ""
    cents = abs(cents)
    return f"{sign}{cents // 100}.{cents % 100:02d}"


def fee_of(cents, bps):
    return (cents * bps + 5000) // 10000


class Table:
    """One tab-separated file per table, loaded with \\copy in dependency order."""

    def __init__(self, folder, name, columns):
        self.name, self.columns = name, columns
        self.path = os.path.join(folder, name + ".tsv")
        self.out = open(self.path, "w", encoding="utf-8")
        self.rows = 0

    def add(self, *values):
        assert len(values) == len(self.columns), (self.name, len(values))
        self.out.write("\t".join("\\N" if v is None else str(v) for v in values))
        self.out.write("\n")
        self.rows += 1

    def copy_command(self):
        self.out.close()
        return f"\\copy {self.name} ({', '.join(self.columns)}) FROM '{self.path}'\n"


class Calendar:
    def __init__(self, holidays):
        self.holidays = holidays

    def business(self, d):
        return d.weekday() < 5 and d not in self.holidays

    def next_business(self, d):
        while not self.business(d):
            d += dt.timedelta(days=1)
        return d

    def add_business(self, d, n):
        for _ in range(n):
            d = self.next_business(d + dt.timedelta(days=1))
        return d


# The origins' codes as stored (two characters, the width of the code box); the generator
# names its files by the longer internal names below.
ORIGIN_CODE = {"TEF": "TE", "PDV": "PD", "BCO001": "B1", "BCO237": "B2", "BCO341": "B3",
               **{f"VEN{a:02d}": f"V{a}" for a in range(1, 8)}, **{f"FIN{a:02d}": f"F{a}" for a in range(1, 8)}}


class Files:
    """Processed input files, numbered in order of first use."""

    def __init__(self):
        self.ids = {}
        self.records = {}
        self.seq = {}

    def id(self, origin, store, day):
        key = (origin, store, day)
        fid = self.ids.get(key)
        if fid is None:
            fid = len(self.ids) + 1
            self.ids[key] = fid
            self.records[fid] = 0
        self.records[fid] += 1
        return fid


def pick_status(r, table):
    """table: list of (cumulative probability, status)."""
    for p, s in table:
        if r < p:
            return s
    return table[-1][1]


def main():
    folder = tempfile.mkdtemp(prefix="concil_demo_")
    try:
        generate(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def generate(folder):
    rows = psql_query("SELECT loj_numero_loja, coalesce(loj_numero_loja_sup::text, ''), loj_ind_ativa, "
                      "coalesce(tpop_codigo_interno_tp_oper, 0) FROM cnc_loja ORDER BY 1")
    stores = {int(n): (int(s) if s else None, a) for n, s, a, _ in rows}
    internet = {int(n) for n, _, _, op in rows if op == "3"}
    STATUS_TABLE.update(psql_query("SELECT sc_codigo, sc_descricao FROM cnc_status_conciliacao"))
    admin_rows = {a: (int(h), r) for a, h, r in psql_query(
        "SELECT adm_codigo_admin, adm_hora_corte, adm_resto_parcelamento FROM cnc_administradora ORDER BY 1")}
    for code in ADMINS:
        ADMINS[code]["cutoff"], ADMINS[code]["rest"] = admin_rows[code]
    cal = Calendar({dt.date.fromisoformat(r[0]) for r in psql_query("SELECT fer_data_feriado FROM cnc_feriado_bancario")})
    rentals = [(a, int(l), int(q), round(float(v) * 100)) for a, l, q, v in psql_query(
        "SELECT adm_codigo_admin, loj_numero_loja, apos_quantidade_pos, apos_valor_unitario FROM cnc_aluguel_pos ORDER BY 1, 2")]
    selling = [n for n, (sup, _) in stores.items() if sup is not None]
    # A store closed at the end of March (inactive now) sold until then.
    closed_from = {n: dt.date(2024, 4, 1) for n, (sup, active) in stores.items() if sup is not None and active == "N"}

    T = {}

    def table(name, cols):
        T[name] = Table(folder, name, cols.split())
        return T[name]

    aproc = table("cnc_arquivos_processados", "AProc_Identidade Or_Codigo Loj_Numero_Loja AProc_Data_Movimento "
                  "AProc_Num_Seq_Arquivo AProc_Num_Seq_Proc AProc_Nome_Arquivo AProc_Data_Entrada "
                  "AProc_Qtd_Registros_Proc AProc_Qtd_Registros_Descart Aproc_Ind_Status Tot_Desc_Aj Tot_Desc_PRec")
    aexp = table("cnc_arquivos_exportados", "ArqS_Nome_Exportacao AExp_Sequencial AExp_Nome_Arquivo AExp_Data_Exportacao "
                 "AExp_Data_Lancamento AExp_Data_Mov_Inicial AExp_Data_Mov_Final AExp_Flag_Resposta Usu_Nome_Usuario "
                 "AExp_Usu_Desfaz_Flag AExp_Data_Desfaz_Flag AExp_Numero_Registros AExp_Numero_Registros_Ac "
                 "AExp_Total_Documentos AExp_Total_Documentos_Ac AExp_Total_Valor AExp_Total_Valor_Ac")
    prop = table("cnc_recebiveis_proposta", "NSU_Proposta Data_Proposta Loj_Numero_Loja Adm_Cod_Admin Taxa_Mensal "
                 "Taxa_CDI NSU_CDI Valor_Bruto Custo_Total Prazo_Medio_Dias Taxa_Media Status_Proposta Data_Status "
                 "Usuario_Status Usuario_Aprovacao IF_Codigo Usuario_Altr Data_Hora_Altr")
    trans = table("cnc_concil_transacao", """conc_nsu_admin Adm_Codigo_Admin Conc_Data_Transacao Conc_NSU_Admin_Alt
        Loj_Numero_Loja Prod_Codigo INT_Numero_Lote_Ext InstF_Codigo_Inst_Financ CSint_Valor_Admin CSint_Valor_Loja
        CSint_Valor_Tef CONC_PAGO_ANTECIPADO_ADMIN CONC_PAGO_ANTECIPADO_LOJA CONC_PAGO_ANTECIPADO_TEF
        CONC_VALOR_ISENTO_ADMIN CONC_VALOR_ISENTO_LOJA CONC_VALOR_ISENTO_TEF Conc_Valor_Ajustado Conc_Valor_Cancelado
        CSint_NSU_tef CSint_Codigo_Autorizacao CSint_Codigo_Operacao CSint_Info_Transacao CSint_PDV CSint_Status_Tef
        CSint_Status_Adm CSint_Tipo_Captura CSint_Codigo_Resposta CSint_Tipo_Plano CSint_Numero_Parcelas
        CSint_Data_Contabil CSint_Data_Prev_Pag Csint_Data_Pag_Real CONC_DATA_LOTE Conc_Numero_Pedido
        Conc_Tipo_Transacao Conc_Data_Estorno CSint_Conc_Admin_Mov_Vendas CSint_Conc_Admin_Mov_Financ
        CSint_Conc_Admin_Mov_Banco CSint_Conc_Admin_Evt_Fut CSint_Conc_Loja_Tef CSint_Status_DV_Taxa
        CSint_Status_DV_Valor CSint_Status_DV_Pag CSint_Flag_Exportado CSint_AProc_Origem_Vendas
        CSint_AProc_Origem_Financ CSint_AProc_Origem_Banco CSint_AProc_Origem_Evt_Fut CSint_AProc_Origem_Tef
        CSint_AProc_Origem_Loja CDet_Estabelecimento CDet_Ident_Terminal CDet_Valor_Saque CDet_Valor_Nominal
        CDet_Valor_Desconto CDet_Valor_Acrescimo CDet_NSU_Terminal CDet_Numero_Cupom CDet_Cod_Processamento
        CDet_Cod_Estabelecimento CDet_Maquineta CDet_Data_Terminal CDet_Autenticacao CDet_Taxa_Servico
        CDet_Codigo_Moeda CDet_Validade_Cartao CDet_Tipo_Trans CDet_Modo_Entrada CDet_Modalidade_Pagto
        CDet_Numero_RV CDet_Data_RV CDet_Data_Pag_RV CDet_Numero_Convenio CDet_Operador_PDV CDet_Operador_Elim_Pend
        CDet_Data_Elim_Pend CDet_NSU_Canc CDet_TEmpo_Resp CDet_Numero_Sondas""")
    cmod = table("cnc_concil_modalidade", "conc_nsu_admin Adm_Codigo_Admin Conc_Data_Transacao Mod_Codigo CMod_Valor_Loja")
    parc = table("cnc_concil_parcelas", "conc_nsu_admin Adm_Codigo_Admin Conc_Data_Transacao CParc_Numero_Parcela "
                 "CParc_Valor_Parcela valor_liquido CParc_Data_Contabil CParc_Data_RV CParc_Data_Prev_Pag "
                 "CParc_Data_Pag_Real cparc_numero_rv CParc_Conc_Admin_Mov_Financ CParc_Conc_Admin_Mov_Banco "
                 "CParc_Status_DV_Pag CParc_Flag_Exportado CParc_AProc_Origem_Financ CParc_AProc_Origem_Banco")
    prec = table("cnc_previsao_recebimento", "Adm_Codigo_Admin Loj_Numero_Loja PRec_Numero_RO PRec_Data_RO PRec_Data_Pag "
                 "PRec_Numero_Parcela PRec_Numero_Parcelas PREC_NUMERO_RO_EXT prod_codigo PRec_Data_Pag_Real "
                 "PRec_Data_Envio_Banco PRec_Banco PRec_Agencia PRec_Conta_Corrente PRec_Conc_Admin_Mov_Financ "
                 "PRec_Concil_Bancaria PRec_Qtd_CV_Aceito PRec_Qtd_CV_Rejeitado PRec_Valor_Bruto PRec_Valor_Ajustado "
                 "PRec_Valor_Credito PRec_Valor_Depositado PRec_Valor_Liquido PRec_Valor_Previsto PRec_Valor_Retido "
                 "PRec_Valor_Comissao PRec_Valor_Encargos PRec_Valor_Encargos_Prev PRec_Valor_Isento "
                 "PRec_Valor_Rejeitado Valor_Bruto_PBM PRec_AProc_Origem_Financ")
    rec = table("cnc_recebimento", "Adm_Codigo_Admin Loj_Numero_Loja Rec_Data_Pag Rec_Banco Rec_Agencia Rec_Conta_Corrente "
                "Rec_Valor_Credito Rec_Info_Recebimento Rec_Concil_Bancaria Rec_AProc_Origem_Banco")
    aj_cols = ("Adm_Codigo_Admin Aj_Numero_RV Aj_Data_Ajuste PRec_Data_Pag Loj_Numero_Loja Aj_Identificador "
               "Aj_Valor_Ajuste Aj_Valor_Cred Aj_Valor_Deb Aj_RV_Original Aj_Loja_Original Aj_Num_Cartao "
               "Aj_Numero_Cupom AJ_CODIGO_AUTORIZACAO Aj_Data_Carta AJ_DATA_ESTORNO Aj_Mes_Referencia "
               "Aj_Num_Referencia Aj_Flag_Exportado Aj_Conc_Admin_Mov_Financ AJ_APROC_ORIGEM_ADMIN TA_Codigo "
               "Mot_Codigo Prod_Codigo conc_nsu_admin Conc_Data_Transacao AJ_Rv_Unico_Venda "
               "AJ_Rv_Unico_Origem_Ajuste Aj_Status_Revisao")
    aj = table("cnc_ajustes", aj_cols)
    aj_aux = table("cnc_ajustes_aux", aj_cols)
    exp_trans = table("cnc_arquivos_exportados_trans",
                      "ArqS_Nome_Exportacao AExp_Sequencial conc_nsu_admin Adm_Codigo_Admin Conc_Data_Transacao")
    exp_parc = table("cnc_arquivos_exportados_parc", "ArqS_Nome_Exportacao AExp_Sequencial conc_nsu_admin "
                     "Adm_Codigo_Admin Conc_Data_Transacao CParc_Numero_Parcela")
    exp_aj = table("cnc_arquivos_exportados_ajustes", "ArqS_Nome_Exportacao AExp_Sequencial Adm_Codigo_Admin "
                   "Aj_Numero_RV Aj_Data_Ajuste PRec_Data_Pag Loj_Numero_Loja Aj_Identificador")
    d_concil = table("cnc_desc_concil", "AProc_Identidade DConc_Sequencial DConc_Data_Ocorrencia DConc_Ocorrencia "
                     "conc_nsu_admin Conc_Data_Transacao Adm_Codigo_Admin Loj_Numero_Loja_Concil prod_codigo "
                     "CSint_Info_Transacao CDet_Validade_Cartao CSint_Valor_Tef CSint_Valor_Admin CSint_Valor_Loja "
                     "CSint_Numero_Parcelas CSint_Data_Contabil CSint_Status_Tef CSint_Status_Adm CSint_Tipo_Plano "
                     "CSint_Tipo_Captura CDet_Numero_RV CDet_Data_RV CDet_Data_Pag_RV")
    d_prec = table("cnc_desc_prec", "AProc_Identidade DPRec_Sequencial DPrec_Data_Ocorrencia DPrec_Ocorrencia "
                   "Adm_Codigo_Admin Loj_Numero_Loja_PRec PRec_Numero_RO PRec_Data_RO PRec_Data_Pag PRec_Data_Pag_Real "
                   "PRec_Numero_Parcela PRec_Numero_Parcelas PRec_Valor_Bruto PRec_Valor_Previsto PRec_Valor_Comissao "
                   "PRec_Valor_Encargos PRec_Valor_Credito")
    d_aj = table("cnc_desc_ajustes", "AProc_Identidade DAj_Sequencial DAj_Data_Ocorrencia DAj_Ocorrencia Adm_Codigo_Admin "
                 "Loj_Numero_Loja_Aj Aj_Numero_RV Aj_Data_Ajuste PRec_Data_Pag conc_nsu_admin Conc_Data_Transacao "
                 "Aj_Num_Cartao Aj_Identificador Aj_Valor_Ajuste Mot_Codigo prod_codigo Aj_RV_Original Aj_Data_Carta "
                 "Aj_Mes_Referencia Aj_Num_Referencia")
    d_rec = table("cnc_desc_rec", "AProc_Identidade DRec_Sequencial DRec_Data_Ocorrencia DRec_Ocorrencia Adm_Codigo_Admin "
                  "Loj_Numero_Loja_Rec Rec_Data_Pag Rec_Valor_Credito Rec_Info_Recebimento Rec_Banco Rec_Agencia "
                  "Rec_Conta_Corrente")
    d_gen = table("cnc_erros_generic", "AProc_Identidade EGen_Sequencial EGen_Data_Ocorrencia EGen_Ocorrencia")
    cman = table("cnc_concil_manual", "cman_id_conciliacao TCon_Tipo_Conciliacao CMan_Descricao just_codigo "
                 "CMan_Status_Conciliacao Usuario_Incl data_hora_incl cman_status_dv CMan_Data_Lote CMan_Tipo_Captura "
                 "CMan_Data_Ref")
    cman_trans = table("cnc_concil_manual_trans", "cman_id_conciliacao conc_nsu_admin Adm_Codigo_Admin Conc_Data_Transacao")
    cman_parc = table("cnc_concil_manual_parc", "cman_id_conciliacao conc_nsu_admin Adm_Codigo_Admin "
                      "Conc_Data_Transacao CParc_Numero_Parcela")
    cman_aj = table("cnc_concil_manual_ajustes", "cman_id_conciliacao Adm_Codigo_Admin Aj_Numero_RV Aj_Data_Ajuste "
                    "PRec_Data_Pag Loj_Numero_Loja Aj_Identificador")
    cman_rec = table("cnc_concil_manual_rec", "cman_id_conciliacao Adm_Codigo_Admin Rec_Data_Pag Loj_Numero_Loja")
    cman_prec = table("cnc_concil_manual_prec", "cman_id_conciliacao Adm_Codigo_Admin Loj_Numero_Loja PRec_Numero_RO "
                      "PRec_Data_RO PRec_Data_Pag")
    prov = table("cnc_provisao_recebimento", "PROV_SEQUENCIAL Adm_Codigo_Admin Loj_Numero_Loja data_vencimento "
                 "valor_liquido Nsu_Proposta")
    prov_hist = table("cnc_provisao_receb_hist", "PROV_SEQUENCIAL PHist_Status Usuario_Altr Data_Hora_Altr")
    prop_det = table("cnc_recebiveis_proposta_det", "NSU_Proposta RPD_Sequencial Adm_Cod_Admin Loj_Numero_Loja "
                     "Data_Vencimento Valor_Bruto Custo_Ant Valor_Liquido DC DU NSU_CDI CURVA_CDI CDI_Over Taxa_Efetiva "
                     "Valor_Presente Desconto Taxa_Desc_P Taxa_Desc_M Custo")
    prop_trans = table("cnc_recebiveis_proposta_transacao", "NSU_PROPOSTA CONC_NSU_ADMIN ADM_CODIGO_ADMIN "
                       "CONC_DATA_TRANSACAO DATA_VENCIMENTO")
    prop_parc = table("cnc_recebiveis_proposta_parcelas", "NSU_PROPOSTA CONC_NSU_ADMIN ADM_CODIGO_ADMIN "
                      "CONC_DATA_TRANSACAO CPARC_NUMERO_PARCELA DATA_VENCIMENTO")
    saldo = table("cnc_saldo_admin", "Adm_Codigo_Admin Loj_Numero_Loja PRec_Numero_RO PRec_Data_RO PRec_Data_Pag "
                  "Sld_Numero_Parcela Sld_Ordem_Credito Sld_Cod_Estabelecimento Sld_Tipo")
    lote = table("cnc_concil_lote", "Adm_Codigo_Admin Loj_Numero_Loja Prod_Codigo CLOTE_TIPO_CAPTURA CONC_DATA_LOTE "
                 "CLOTE_VALOR_LOJA CLote_AProc_Origem_Loja")

    files = Files()
    top_of = {n: (sup if sup is not None else n) for n, (sup, _) in stores.items()}

    # Manual reconciliations: one header per decision taken by hand.
    cman_next = [0]

    def manual(dim, status, day, dv="", lote_day=None, capture=None):
        cman_next[0] += 1
        moment = dt.datetime.combine(min(day + dt.timedelta(days=rnd.randint(1, 6)), TODAY), dt.time(8)) \
            + dt.timedelta(minutes=rnd.randint(0, 600))
        just = rnd.choice(JUSTIFICATIONS)
        cman.add(cman_next[0], dim, f"Conciliação manual {dim} - {STATUS_TABLE.get(status, status).strip()}",
                 just, status, rnd.choice(USERS), moment, dv, lote_day, capture, None)
        return cman_next[0]

    # Exports: one file per exporter and period; items are exported only once that file exists.
    exports = {}
    undone = {("CONTABIL", 3)}

    exporter_bit = {name: int(bit) for name, bit in psql_query(
        "SELECT arqs_nome_exportacao, arqs_num_exportador FROM cnc_arquivos_saida")}

    def export(name, period, value, items, *key):
        """Puts an item in the export file of its period, if that file was made by today. Returns
        the bit to set in the item's export flag: none when the export was undone."""
        seq, when, mov_from, mov_to = period
        if when > dt.datetime.combine(TODAY, dt.time(23)):
            return 0
        e = exports.get((name, seq))
        if e is None:
            e = exports[(name, seq)] = dict(when=when, mov_from=mov_from, mov_to=mov_to, n=0, total=0)
        e["n"] += 1
        e["total"] += value
        items.add(name, seq, *key)
        return 0 if (name, seq) in undone else 1 << exporter_bit[name]

    def accounting_file(store):
        return "CONTABIL" if top_of[store] == 100 else "CONTABIL_NE"

    def anticipation(proposal):
        return proposal[0], proposal[4] + dt.timedelta(days=1), proposal[5], proposal[6]

    def week_export(day):
        monday = day - dt.timedelta(days=day.weekday())
        seq = (monday - (START - dt.timedelta(days=START.weekday()))).days // 7 + 1
        return seq, dt.datetime.combine(monday + dt.timedelta(days=9), dt.time(7, 30)), monday, monday + dt.timedelta(days=6)

    def month_export(day):
        seq = (day.year - START.year) * 12 + day.month - START.month + 1
        nxt = (day.replace(day=28) + dt.timedelta(days=4)).replace(day=1)
        return seq, dt.datetime.combine(nxt + dt.timedelta(days=4), dt.time(6)), day.replace(day=1), nxt - dt.timedelta(days=1)

    # Proposals of receivables assignment: only pending, approved and exported ones hold provisions.
    proposals = [
        # nsu, admin, top store, state, date, due from, due to, institution
        (1, "01", 100, "S", dt.datetime(2024, 5, 6, 10), dt.date(2024, 5, 20), dt.date(2024, 6, 10), 341),
        (2, "02", 200, "A", dt.datetime(2024, 6, 10, 11), dt.date(2024, 7, 1), dt.date(2024, 7, 10), 237),
        (3, "01", 200, "P", dt.datetime(2024, 6, 25, 15), dt.date(2024, 7, 15), dt.date(2024, 7, 22), None),
        (4, "02", 100, "C", dt.datetime(2024, 5, 15, 9), dt.date(2024, 6, 3), dt.date(2024, 6, 7), 33),
        (5, "01", 100, "D", dt.datetime(2024, 6, 3, 16), dt.date(2024, 7, 1), dt.date(2024, 7, 5), None),
        (6, "02", 100, "E", dt.datetime(2024, 5, 27, 10), dt.date(2024, 6, 17), dt.date(2024, 6, 21), 237),
        (7, "01", 200, "X", dt.datetime(2024, 5, 8, 14), dt.date(2024, 5, 27), dt.date(2024, 5, 31), 341),
    ]
    holding = {}
    for p in proposals:
        if p[3] in ("P", "A", "S"):
            holding[(p[1], p[2])] = holding.get((p[1], p[2]), []) + [p]

    def proposal_for(adm, store, due):
        for p in holding.get((adm, top_of[store]), ()):
            if p[5] <= due <= p[6]:
                return p
        return None

    provisions = {}
    prov_from = dt.date(2024, 5, 1)

    # Receipts are decided per administrator, store, day and bank, the same for every forecast they pay.
    receipts = {}

    def receipt(adm, store, day, bank):
        key = (adm, store, day, bank)
        r = receipts.get(key)
        if r is None:
            rr = random.Random(f"{adm}/{store}/{day}/{bank}")
            if day > TODAY - dt.timedelta(days=4):   # the last days' credits are not reconciled yet
                st, diff = "  ", 0
            else:
                st = pick_status(rr.random(), [(0.90, "00"), (0.95, "CM"), (1.0, "DV")])
                diff = rr.choice([-1500, -250, -7, 12, 990]) if st == "DV" else 0
            r = receipts[key] = dict(status=st, diff=diff, total=0,
                                     file=files.id(f"BCO{bank:03d}", top_of[store], day))
        return r

    pending_adj = {}   # (admin, store) -> adjustments waiting for a forecast to be booked on
    aj_seq = [0]

    def schedule(adm, store, due, kind, value, **extra):
        pending_adj.setdefault((adm, store), []).append(dict(due=due, kind=kind, value=value, **extra))

    # Monthly rentals and fees.
    month = START.replace(day=1)
    while month <= END:
        first = cal.next_business(month)
        for adm, store, qty, unit in rentals:
            if store in selling and first < closed_from.get(store, dt.date.max):
                schedule(adm, store, max(first, START), "AL", -qty * unit, mes=month.strftime("%m/%Y"),
                         ref=f"CT{adm}{store}")
        for store in selling:
            if first < closed_from.get(store, dt.date.max):
                schedule("04", store, max(first, START), "TX", -990, mes=month.strftime("%m/%Y"), ref="TARIFA")
        month = (month.replace(day=28) + dt.timedelta(days=4)).replace(day=1)

    def adj_status(kind, rv_status, day):
        if day > TODAY - dt.timedelta(days=5) or rv_status == "  ":
            return "  "
        r = rnd.random()
        if r < 0.04:
            return rnd.choice(["CM", "DL", "DE", "TE", "CA", "00"])
        return {"CB": "CB", "AL": "AC", "TX": "TA", "CN": "CV", "AP": "AP", "AR": "AC"}[kind]

    def write_adjustment(target, adm, rv, rv_day, pay_day, store, a, status, fin_file):
        aj_seq[0] += 1
        ident = f"{a['kind']}{aj_seq[0]:08d}"
        v = a["value"]
        exported = None
        if target is aj and status in ("AC", "CB", "CV", "TA", "AP", "00", "CM"):
            exported = export(accounting_file(store), week_export(rv_day), abs(v), exp_aj,
                              adm, rv, rv_day, pay_day, store, ident) or None
        mot = {"AL": "AL01", "CB": rnd.choice(["CB01", "CB02"]), "TX": "TX01", "CN": "CN01", "AP": "AP01",
               "AR": "AR01"}[a["kind"]]
        revisao = ("A" if rv_day < TODAY.replace(day=1) else " ") if a["kind"] == "AL" else None
        target.add(adm, rv, rv_day, pay_day, store, ident, money(v), money(max(v, 0)), money(max(-v, 0)),
                   a.get("rv_orig"), a.get("store_orig"), a.get("card"), a.get("cupom"), a.get("auth"),
                   a.get("carta"), a.get("estorno"), a.get("mes"), a.get("ref"), exported, status, fin_file,
                   a["kind"], mot, ADMINS[adm]["prod"], a.get("nsu"), a.get("when"),
                   f"{adm}{a['rv_orig']}" if a.get("rv_orig") else None, f"{adm}{rv}", revisao)
        if status == "CM" and target is aj:
            cman_aj.add(manual("MF", "CM", rv_day), adm, rv, rv_day, pay_day, store, ident)

    rv_counter = {a: 0 for a in ADMINS}
    nsu_counter = {a: 100000 for a in ADMINS}
    internal_nsu = [0]
    tef_nsu = {s: 0 for s in selling}
    order_no = [500000]
    saldo_seq = [0]
    rec_forecasts = {}   # receipt key -> forecast keys, kept for receipts reconciled by hand
    mv_table = [(0.90, "00"), (0.95, "CM"), (0.96, "DL"), (0.97, "EM"), (0.975, "CT"), (0.98, "TP"),
                (0.985, "CN"), (1.0, "DV")]
    day_before_yesterday = TODAY - dt.timedelta(days=2)

    def split(total, n, rest):
        base = total // n
        parts = [base] * n
        parts[0 if rest == "P" else -1] += total - base * n
        return parts

    def pay_date(adm, plan, day, p):
        lag = ADMINS[adm]["lag"]
        if p > 0:
            return cal.next_business(day + dt.timedelta(days=30 * p))
        if lag == 1:
            return cal.add_business(day, 1)
        return cal.next_business(day + dt.timedelta(days=lag + (30 if plan == "04" else 0)))

    def make_sale(store, day):
        if store in internet:
            adm = rnd.choice(["01", "02"])
        else:
            adm = rnd.choices(ADMIN_CODES, ADMIN_WEIGHTS)[0]
        prod_code = ADMINS[adm]["prod"]
        value = max(100, int(round(math.exp(rnd.gauss(4.0, 0.8)) * 100)))
        plan, n = "01", 1
        if prod_code == "CC":
            r = rnd.random()
            if r < 0.03:
                plan = "02"
            elif r < 0.23:
                plan, n = "03", rnd.randint(2, 6)
            elif r < 0.33:
                plan, n = "04", rnd.randint(2, 12)
        capture = "04" if store in internet else pick_status(rnd.random(), [(0.85, "01"), (0.95, "02"), (1.0, "03")])
        when = dt.datetime.combine(day, dt.time(8)) + dt.timedelta(seconds=rnd.randrange(15 * 3600))
        r = rnd.random()
        if capture == "01":
            scenario = pick_status(r, [(0.86, "full"), (0.90, "no_admin"), (0.93, "rejected"), (0.95, "cancelled"),
                                       (0.98, "no_store"), (1.0, "admin_only")])
        else:
            scenario = pick_status(r, [(0.92, "full"), (0.96, "no_admin"), (1.0, "admin_only")])
        s = dict(adm=adm, store=store, day=day, when=when, value=value, plan=plan, n=n, capture=capture,
                 scenario=scenario, admin_reported=scenario in ("full", "no_store", "admin_only"), parc={})
        s["tef"] = capture == "01" and scenario != "admin_only"
        s["store_value"] = None
        if scenario in ("full", "no_admin"):
            s["store_value"] = value
            if scenario == "full" and rnd.random() < 0.025:
                s["store_value"] = value + rnd.choice([-1000, -10, -1, 1, 100, 5000])
        if s["admin_reported"]:
            nsu_counter[adm] += rnd.randint(1, 3)
            s["nsu"] = nsu_counter[adm]
        else:
            internal_nsu[0] += 1
            s["nsu"] = -internal_nsu[0]
        s["fee"] = fee_of(value, ADMINS[adm]["fee"] + (40 + 5 * n if plan == "03" else 150 if plan == "04" else 0))
        return s

    def emit_rv(adm, group, items, store, day):
        """One RO: its forecasts (one, or one per instalment), with adjustments booked on it."""
        rv_counter[adm] += 1
        ro = f"{rv_counter[adm]:09d}"
        top = top_of[store]
        fin = files.id(f"FIN{adm}", top, min(day + dt.timedelta(days=1), TODAY))
        if day > day_before_yesterday:
            mf = "  "
        else:
            mf = pick_status(rnd.random(), [(0.88, "00"), (0.93, "CM"), (0.97, "DV"), (0.98, "AC"), (0.99, "CA"), (1.0, "  ")])
        bank = ADMINS[adm]["bank"]
        agency, account = f"{top:04d}", f"{store}{adm}-{(store + int(adm)) % 10}"
        rest = ADMINS[adm]["rest"]
        for s in items:
            s["rv"] = ro
            if group:
                s["inst"] = split(s["value"], group, rest)
                s["inst_fee"] = split(s["fee"], group, rest)
        for p in (range(1, group + 1) if group else [0]):
            pay = pay_date(adm, items[0]["plan"], day, p)
            gross = sum(s["value"] if p == 0 else s["inst"][p - 1] for s in items)
            fee = sum(s["fee"] if p == 0 else s["inst_fee"][p - 1] for s in items)
            net = gross - fee
            booked = []
            if p == 0:
                waiting = pending_adj.get((adm, store), [])
                booked = [a for a in waiting if a["due"] <= day]
                if booked:
                    pending_adj[(adm, store)] = [a for a in waiting if a["due"] > day]
                if rnd.random() < 0.01:
                    kind = rnd.choice(["AP", "AR"])
                    booked.append(dict(due=day, kind=kind, value=rnd.randint(100, 20000) * (1 if kind == "AR" else -1),
                                       ref=f"CTRL{rv_counter[adm]}"))
            adjusted = net + sum(a["value"] for a in booked)
            credit = adjusted
            if mf == "DV" or (mf == "  " and day <= day_before_yesterday):
                credit = adjusted - rnd.choice([1, 35, 120, 2990])
            real, late = None, False
            if pay <= TODAY:
                real = pay
                if rnd.random() < 0.04:
                    later = cal.add_business(pay, rnd.randint(1, 3))
                    if later <= TODAY:
                        real, late = later, True
            if real is not None:
                r = receipt(adm, store, real, bank)
                r["total"] += credit
                mb = r["status"]
                if mb == "CM":
                    rec_forecasts.setdefault((adm, store, real, bank), []).append((ro, day, pay))
            else:
                r, mb = None, "  "
            prec.add(adm, store, ro, day, pay, p, group, f"{adm}{ro}{p:02d}", ADMINS[adm]["prod"], real,
                     pay - dt.timedelta(days=1), bank, agency, account, mf, mb, len(items), 0, money(gross),
                     money(adjusted), money(credit), money(credit) if real else None, money(net), money(net), "0.00",
                     money(fee), "0.00", "0.00", "0.00", "0.00", money(gross) if adm == "06" else "0.00", fin)
            for a in booked:
                write_adjustment(aj, adm, ro, day, pay, store, a, adj_status(a["kind"], mf, day), fin)
            if mf == "CM":
                cman_prec.add(manual("MF", "CM", day), adm, store, ro, day, pay)
            if real is None:
                saldo_seq[0] += 1
                kind = 3 if adjusted < 0 else pick_status(rnd.random(), [(0.85, 1), (0.93, 7), (1.0, 2)])
                saldo.add(adm, store, ro, day, pay, p, f"{saldo_seq[0]:010d}", f"{int(adm):02d}{store:08d}", kind)
            if pay >= prov_from and adm in ("01", "02"):
                k = (adm, top, pay)
                provisions[k] = provisions.get(k, 0) + net
            proposal = proposal_for(adm, store, pay)
            for s in items:
                share = s["value"] if p == 0 else s["inst"][p - 1]
                info = dict(pay=pay, real=real, mb=mb, late=late, bank_file=r["file"] if r else None,
                            net=share - (s["fee"] if p == 0 else s["inst_fee"][p - 1]), proposal=proposal)
                if p == 0:
                    s.update(info)
                else:
                    s["parc"][p] = info
                    if p == 1:
                        s.update(info)
                s["mf"], s["fin"] = mf, fin

    def emit_sale(s):
        adm, store, day, when, value, nsu = s["adm"], s["store"], s["day"], s["when"], s["value"], s["nsu"]
        prod_code, capture, scenario = ADMINS[adm]["prod"], s["capture"], s["scenario"]
        reported = s["admin_reported"]
        top = top_of[store]
        flags = 0
        cancelled_part = None
        ef = "  "
        dv_valor = dv_taxa = dv_pag = None
        # Sales movement: the administrator's report against the store's and the TEF's.
        if reported:
            if day > TODAY - dt.timedelta(days=3) and rnd.random() < 0.5:
                mv = "  "
            elif s["store_value"] is not None and s["store_value"] != value:
                mv, dv_valor = "DV", "X"
            elif scenario == "full":
                mv = pick_status(rnd.random(), mv_table)
                if mv == "DV":
                    dv_valor = "X"
            else:
                mv = pick_status(rnd.random(), [(0.6, "  "), (0.85, "CM"), (1.0, "DL")])
        elif scenario == "no_admin":
            mv = pick_status(rnd.random(), [(0.7, "  "), (0.9, "DL"), (1.0, "EM")])
        else:
            mv = None
        if reported and mv == "00" and rnd.random() < 0.004 and day <= TODAY - dt.timedelta(days=10):
            cancelled_part = value * rnd.randint(20, 60) // 100
            if rnd.random() < 0.5:
                mv = "SC"
            else:
                ef = "CV"
            schedule(adm, store, day + dt.timedelta(days=rnd.randint(1, 5)), "CN", -cancelled_part,
                     nsu=nsu, when=when, rv_orig=s.get("rv"), store_orig=store, estorno=day + dt.timedelta(days=1),
                     cupom=f"{rnd.randrange(10**6):06d}")
        card = f"{rnd.choice(['411111', '522222', '606282', '636368'])}{rnd.randrange(10**10):010d}"
        auth = f"{rnd.randrange(10**6):06d}" if scenario != "rejected" else None
        chargeback_day = None
        if reported and ef == "  " and prod_code in ("CC", "CE") and day <= TODAY - dt.timedelta(days=20) \
                and rnd.random() < 0.003:
            ef = "CB"
            chargeback_day = day + dt.timedelta(days=rnd.randint(20, 50))
            schedule(adm, store, chargeback_day, "CB", -value, nsu=nsu, when=when, rv_orig=s.get("rv"),
                     store_orig=store, card=card, auth=auth, carta=chargeback_day - dt.timedelta(days=3),
                     cupom=f"{rnd.randrange(10**6):06d}")
        elif reported and ef == "  ":
            ef = pick_status(rnd.random(), [(0.99, "  "), (0.995, "DL"), (0.998, "EM"), (1.0, "CC")])
        # Store against TEF.
        if s["tef"] and s["store_value"] is not None:
            if s["store_value"] != value:
                lt = "DV"
            elif day > day_before_yesterday:
                lt = "  "
            else:
                lt = pick_status(rnd.random(), [(0.95, "00"), (1.0, "CM")])
        elif capture == "01":
            lt = "  "
        else:
            lt = None
        if scenario == "rejected":
            st_tef = "R"
        elif scenario == "cancelled":
            st_tef = rnd.choice(["X", "D"])
        elif s["tef"]:
            st_tef = "C"
            if day >= TODAY - dt.timedelta(days=1):
                st_tef = pick_status(rnd.random(), [(0.06, "P"), (0.10, "A"), (1.0, "C")])
        else:
            st_tef = None
        st_adm = ("E" if rnd.random() < 0.002 else "C") if reported else None
        estorno = day + dt.timedelta(days=rnd.randint(1, 10)) if st_adm == "E" else None
        resp = rnd.choice(["05", "14", "51", "54", "91"]) if scenario == "rejected" else "00"
        mf = s.get("mf", "  ") if reported else "  "
        mb = s.get("mb", "  ") if reported else "  "
        if mf == "DV":
            dv_taxa = "X"
        if s.get("late"):
            dv_pag = "X"
        cutoff = ADMINS[adm]["cutoff"]
        contabil = day + dt.timedelta(days=1) if when.hour * 100 + when.minute > cutoff else day
        rv = s.get("rv")
        proposal = s.get("proposal") if s["plan"] != "03" or s["n"] == 1 else None
        # Exports: reconciled sales go to the accounting file of their region, week by week.
        lote_ext = None
        if reported and mv in ("00", "CM"):
            period = week_export(day)
            bit = export(accounting_file(store), period, value, exp_trans, nsu, adm, when)
            if bit:
                flags |= bit
                lote_ext = f"{period[0]:06d}"
        instf = anticipated = None
        if proposal is not None:
            prop_trans.add(proposal[0], nsu, adm, when, s["pay"])
            instf, anticipated = f"{proposal[7]:03d}" if proposal[7] else None, money(value)
            if proposal[3] == "S":
                flags |= export("ANTECIPACAO", anticipation(proposal), value, exp_trans, nsu, adm, when)
        modality = {"CE": "004", "VO": "005", "TF": "008", "PB": None}.get(
            prod_code, {"01": "001", "02": "001", "03": "002", "04": "003"}[s["plan"]])
        if prod_code == "PB":
            base = s["store_value"] if s["store_value"] is not None else value
            program = base * 60 // 100
            cmod.add(nsu, adm, when, "006", money(program))
            cmod.add(nsu, adm, when, "007", money(base - program))
        order = kind = None
        if capture == "04" or rnd.random() < 0.1:
            order_no[0] += 1
            order, kind = order_no[0], "02" if capture == "04" else rnd.choice(["01", "03", "04", "05"])
        tef_no = None
        if s["tef"]:
            tef_nsu[store] += 1
            tef_no = f"{store:04d}{tef_nsu[store]:08d}"
        elim = rnd.choice(USERS) if mv == "DL" else None
        trans.add(nsu, adm, when, f"TID{adm}{abs(nsu):012d}" if reported else None, store, prod_code, lote_ext, instf,
                  money(value) if reported else None, money(s["store_value"]), money(value) if s["tef"] else None,
                  anticipated, None, None, "0.00", "0.00", "0.00",
                  money(value - (cancelled_part or 0)), money(cancelled_part), tef_no, auth,
                  {"CC": "01", "CE": "02"}.get(prod_code, "03"), card, f"PDV{rnd.randint(1, 12):02d}", st_tef, st_adm,
                  capture, resp, s["plan"], s["n"], contabil, s.get("pay"), s.get("real"),
                  day if s["store_value"] is not None else None, order, kind, estorno,
                  mv, mf, mb, ef, lt, dv_taxa, dv_valor, dv_pag, flags or None,
                  files.id(f"VEN{adm}", top, day) if reported else None, s.get("fin") if reported else None,
                  s.get("bank_file") if reported and s.get("real") else None,
                  files.id(f"FIN{adm}", top, chargeback_day) if chargeback_day and chargeback_day <= TODAY else None,
                  files.id("TEF", store, day) if s["tef"] else None,
                  files.id("PDV", store, day) if s["store_value"] is not None else None,
                  f"{int(adm):02d}{store:08d}" if reported else None, f"T{store:04d}{rnd.randint(1, 8):02d}",
                  "0.00", money(value), money(s["fee"]) if reported else None, "0.00",
                  f"{rnd.randrange(10**6):06d}", f"{rnd.randrange(10**6):06d}", "003000",
                  f"{int(adm):02d}{store:08d}", f"M{store:04d}{rnd.randint(1, 5):02d}", when,
                  f"{rnd.randrange(10**8):08d}", "0.00", "986",
                  f"{(day.year % 100) + rnd.randint(1, 5):02d}{rnd.randint(1, 12):02d}",
                  "04", "010" if capture == "03" else rnd.choice(["020", "020", "020", "030"]), modality,
                  rv, day if rv else None, s.get("pay") if rv else None,
                  f"CONV{int(adm):02d}" if prod_code == "PB" else None, f"OP{rnd.randint(1, 30):03d}", elim,
                  dt.datetime.combine(min(day + dt.timedelta(days=3), TODAY), dt.time(10)) if elim else None,
                  None, rnd.randint(300, 4000), rnd.randint(0, 2))
        key_day = day
        if mv in ("CM", "DL") or (mv == "DV" and rnd.random() < 0.3):
            cman_trans.add(manual("MV", mv, key_day, dv="VL" if mv == "DV" else "", lote_day=day, capture=capture),
                           nsu, adm, when)
        if lt == "CM":
            cman_trans.add(manual("LT", "CM", key_day), nsu, adm, when)
        if mf == "CM" and reported and s["plan"] == "03" and s["n"] > 1:
            cman_trans.add(manual("MF", "CM", key_day), nsu, adm, when)
        # Instalments of a store-financed plan.
        for p, info in sorted(s["parc"].items()):
            inst_value = s["inst"][p - 1]
            pflags = 0
            if mf in ("00", "CM"):
                pflags |= export("SAP", month_export(day), inst_value, exp_parc, nsu, adm, when, p)
            pp = info["proposal"]
            if pp is not None:
                prop_parc.add(pp[0], nsu, adm, when, p, info["pay"])
                if pp[3] == "S":
                    pflags |= export("ANTECIPACAO", anticipation(pp), inst_value, exp_parc, nsu, adm, when, p)
            parc.add(nsu, adm, when, p, money(inst_value), money(info["net"]), contabil, day, info["pay"],
                     info["real"], rv, mf, info["mb"], "X" if info["late"] else None, pflags or None, s["fin"],
                     info["bank_file"])
            if info["mb"] == "CM" and rnd.random() < 0.2:
                cman_parc.add(manual("MB", "CM", info["real"] or day), nsu, adm, when, p)

    # --- the days ------------------------------------------------------------------------------
    day = START
    while day <= END:
        weekday_factor = (0.8, 0.85, 0.9, 1.0, 1.25, 1.45, 0.75)[day.weekday()]
        for store in selling:
            if day >= closed_from.get(store, dt.date.max):
                continue
            count = max(1, int(SALES_PER_STORE_DAY * weekday_factor * (0.85 + (store % 7) * 0.05)))
            sales = [make_sale(store, day) for _ in range(count)]
            rvs = {}
            for s in sales:
                if s["admin_reported"]:
                    group = s["n"] if s["plan"] == "03" and s["n"] > 1 else 0
                    rvs.setdefault((s["adm"], s["plan"] == "04", group), []).append(s)
            for (adm, _, group), items in sorted(rvs.items()):
                emit_rv(adm, group, items, store, day)
            batches = {}
            for s in sales:
                emit_sale(s)
                if s["store_value"] is not None and s["capture"] in ("01", "02"):
                    k = (s["adm"], ADMINS[s["adm"]]["prod"], s["capture"])
                    batches[k] = batches.get(k, 0) + s["store_value"]
            for (adm, prod_code, capture), total in sorted(batches.items()):
                if rnd.random() < 0.03:
                    total += rnd.choice([-5000, -100, 50, 2500])
                lote.add(adm, store, prod_code, capture, day, money(total), files.id("PDV", store, day))
        day += dt.timedelta(days=1)

    # Adjustments still waiting for a forecast are announced ones: no payment date yet.
    aux_no = 0
    for (adm, store), waiting in sorted(pending_adj.items()):
        for a in waiting:
            aux_no += 1
            write_adjustment(aj_aux, adm, f"AUX{aux_no:07d}", a["due"], None, store, a, "  ", None)

    for (adm, store, day, bank), r in sorted(receipts.items()):
        rec.add(adm, store, day, bank, f"{top_of[store]:04d}", f"{store}{adm}-{(store + int(adm)) % 10}",
                money(r["total"] + r["diff"]), f"CRED {adm} {ADMINS[adm]['prod']} {store:04d} {day:%d%m%Y}",
                r["status"], r["file"])
        if r["status"] == "CM":
            cid = manual("MB", "CM", day)
            cman_rec.add(cid, adm, day, store)
            for ro, ro_day, pay in rec_forecasts.get((adm, store, day, bank), []):
                cman_prec.add(cid, adm, store, ro, ro_day, pay)

    # Provisions and proposals.
    cdi = {(dt.date.fromisoformat(d), int(p)): int(n) for n, d, p in psql_query(
        "SELECT nsu_cdi, data_referencia, prazo_dias FROM cnc_recebiveis_cdi")}
    prov_ids = {}
    for i, (k, net) in enumerate(sorted(provisions.items()), 1):
        adm, top, due = k
        p = proposal_for(adm, top, due)
        prov_ids[k] = i
        prov.add(i, adm, top, due, money(net), p[0] if p else None)
        if p:
            prov_hist.add(i, "FI", "ADMIN", p[4])
    for nsu_p, adm, top, state, when, due_from, due_to, inst in proposals:
        rate = 1.79 if adm == "01" else 1.89
        month_ref = min((d for d, _ in cdi if d <= when.date()), key=lambda d: (when.date() - d).days)
        nsu_cdi = cdi[(month_ref, 30)]
        items = [(k, v) for k, v in sorted(provisions.items()) if k[0] == adm and k[1] == top and due_from <= k[2] <= due_to]
        total = cost_total = weighted = 0
        for seq, ((_, _, due), net) in enumerate(items, 1):
            dc = (due - when.date()).days
            du = sum(1 for i in range(1, dc + 1) if cal.business(when.date() + dt.timedelta(days=i)))
            present = int(round(net / (1 + rate / 100) ** (dc / 30)))
            cost = net - present
            total += net
            cost_total += cost
            weighted += dc * net
            prop_det.add(nsu_p, seq, adm, top, due, money(net), money(cost), money(net - cost), dc, du, nsu_cdi,
                         "10.5000", "0.0400", f"{rate:.4f}", money(present), money(cost), f"{rate:.4f}",
                         f"{rate:.4f}", money(cost))
        status_user = "SUPERVISOR" if state != "P" else None
        prop.add(nsu_p, when, top, adm, f"{rate:.4f}", "105.0000", nsu_cdi, money(total), money(cost_total),
                 f"{(weighted / total if total else 0):.2f}", f"{rate:.4f}", state,
                 when + dt.timedelta(days=1) if state != "P" else when, status_user,
                 "SUPERVISOR" if state in ("A", "S", "E", "X", "C") else None, inst, "ANALISTA1",
                 when + dt.timedelta(days=1 if state != "P" else 0))

    for (name, seq), e in sorted(exports.items()):
        undo = (name, seq) in undone
        aexp.add(name, seq, f"{name}_{seq:06d}.txt", e["when"], e["when"].date(), e["mov_from"], e["mov_to"],
                 rnd.choice(["S", "S", "S", "N"]), "ADMIN", "ADMIN" if undo else None,
                 e["when"] + dt.timedelta(days=2) if undo else None, e["n"], e["n"], e["n"], e["n"],
                 money(e["total"]), money(e["total"]))

    # Processed files with their discards; some extra files were invalid, one is still being processed.
    seq_of = {}
    occurrences = {"TEF": "Loja não cadastrada", "PDV": "Transação em duplicidade", "VEN": "NSU inválido",
                   "FIN": "RO sem venda correspondente", "BCO": "Conta corrente não cadastrada"}
    extra = []
    for (origin, store, day), fid in sorted(files.ids.items(), key=lambda kv: kv[1]):
        seq_of[(origin, store)] = seq_of.get((origin, store), 0) + 1
        entry = dt.datetime.combine(min(day + dt.timedelta(days=1), TODAY), dt.time(5)) + dt.timedelta(minutes=fid % 300)
        records = files.records[fid]
        discards = rnd.randint(1, 3) if rnd.random() < 0.05 else 0
        desc_aj = desc_prec = 0
        kind = origin[:3]
        for i in range(1, discards + 1):
            moment = entry + dt.timedelta(seconds=i)
            if kind in ("TEF", "PDV", "VEN"):
                adm = origin[3:] if kind == "VEN" else rnd.choice(ADMIN_CODES)
                v = money(rnd.randint(500, 50000))
                d_concil.add(fid, i, moment, occurrences[kind], rnd.randint(1, 99999), dt.datetime.combine(day, dt.time(12)),
                             adm, store, ADMINS[adm]["prod"], "411111******1111", "2712", v, v, v, 1, day, "C", "C",
                             "01", "01", None, None, None)
            elif kind == "FIN" and i % 2:
                desc_prec += 1
                v = rnd.randint(1000, 90000)
                d_prec.add(fid, i, moment, occurrences[kind], origin[3:], store, f"9{fid:08d}", day, day + dt.timedelta(days=30),
                           None, 0, 0, money(v), money(v), money(v // 40), "0.00", money(v - v // 40))
            elif kind == "FIN":
                desc_aj += 1
                d_aj.add(fid, i, moment, "Motivo de ajuste não cadastrado", origin[3:], store, f"8{fid:08d}", day,
                         day + dt.timedelta(days=30), None, None, None, f"AJ{fid}-{i}", money(-rnd.randint(100, 9000)),
                         "ZZ99", ADMINS[origin[3:]]["prod"], None, None, day.strftime("%m/%Y"), None)
            else:
                d_rec.add(fid, i, moment, occurrences[kind], rnd.choice(ADMIN_CODES), store, day,
                          money(rnd.randint(1000, 900000)), "CREDITO NAO IDENTIFICADO", int(origin[3:]), "9999", "00000-0")
        aproc.add(fid, ORIGIN_CODE[origin], store, dt.datetime.combine(day, dt.time(0)), seq_of[(origin, store)], 1,
                  f"{origin}_{store:04d}_{day:%Y%m%d}.txt", entry, records, discards, 1 if discards else 0, desc_aj, desc_prec)
        if kind in ("VEN", "FIN") and rnd.random() < 0.04:
            extra.append((origin, store, day, 3))
    next_id = len(files.ids)
    extra.append(("TEF", min(selling), TODAY, 999))
    for origin, store, day, status in extra:
        next_id += 1
        seq_of[(origin, store)] = seq_of.get((origin, store), 0) + 1
        entry = dt.datetime.combine(min(day + dt.timedelta(days=1), TODAY), dt.time(6, 30))
        aproc.add(next_id, ORIGIN_CODE[origin], store, dt.datetime.combine(day, dt.time(0)), seq_of[(origin, store)], 2,
                  f"{origin}_{store:04d}_{day:%Y%m%d}_R.txt", entry, 0, 0, status, 0, 0)
        if status == 3:
            d_gen.add(next_id, 1, entry, rnd.choice(["Layout inválido", "Arquivo vazio", "Sem header ou trailer",
                                                     "Divergência de linhas no trailer"]))

    load(T, [aproc, aexp, prop, trans, cmod, parc, prec, rec, aj, aj_aux, exp_trans, exp_parc, exp_aj, d_concil,
             d_prec, d_aj, d_rec, d_gen, cman, cman_trans, cman_parc, cman_aj, cman_rec, cman_prec, prov, prov_hist,
             prop_det, prop_trans, prop_parc, saldo, lote])
    print(f"db: demo movement ({SIZE}): {trans.rows} transactions, {parc.rows} instalments, {prec.rows} forecasts, "
          f"{rec.rows} receipts, {aj.rows + aj_aux.rows} adjustments, {aproc.rows} processed files")


def load(tables, order):
    assert set(t.name for t in order) == set(tables), "every generated table must be loaded"
    script = "\\set ON_ERROR_STOP 1\nBEGIN;\n" + "".join(t.copy_command() for t in order)
    for name, column in (("cnc_arquivos_processados", "aproc_identidade"), ("cnc_concil_manual", "cman_id_conciliacao"),
                         ("cnc_recebiveis_proposta", "nsu_proposta"), ("cnc_provisao_recebimento", "prov_sequencial")):
        script += f"SELECT setval(pg_get_serial_sequence('{name}', '{column}'), coalesce((SELECT max({column}) FROM {name}), 0) + 1, false);\n"
    script += "COMMIT;\n"
    subprocess.run([PSQL, "-X", "-q", "-v", "ON_ERROR_STOP=1"], input=script, text=True, check=True,
                   stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
