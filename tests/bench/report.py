#!/usr/bin/env python3
"""Turns Google Benchmark's JSON into the figure lines of scripts/bench; fails (exit 1) naming each
benchmark that reported an error or gave no run, whose figure is then missing."""
import json
import sys

# name -> (label, how to read it, target)
TIMES = {
    "BM_RecordsetSortOneMillionRows": ("recordset_sort_1m_rows_seconds", "< 0.25 s"),
    "BM_ReportPreview100k": ("report_100k_rows_to_preview_seconds", "<= 0.6 s"),
    "BM_ReportPdf100k": ("report_100k_rows_to_pdf_seconds", "<= 0.6 s"),
    "BM_ReportPdfPainter100k": ("report_100k_rows_to_pdf_through_qpainter_seconds", "none: the printer's path, for reference"),
    "BM_MassaFill200k": ("mass_list_fill_200k_rows_seconds", "< 2 s"),
    "BM_MassaTickAll200k": ("mass_list_tick_all_200k_rows_seconds", "< 0.3 s"),
    "BM_MassaResort200k": ("mass_list_confirmed_resort_200k_rows_seconds", "< 2 s"),
    "BM_CorrespondenciasBuscaEGrade200k": ("correspondence_search_and_fill_200k_rows_seconds", "< 3 s"),
    "BM_CargaCdi3650Prazos": ("cdi_load_3650_terms_over_loaded_table_seconds", "< 10 s"),
    "BM_CargaFeriados20k": ("holiday_load_20k_lines_seconds", "<= 10 s"),
}
# name -> (label, calls per run, target): the time of one call of a run
PER_CALL = {
    "BM_ConciliacaoManualModoC2000x2": ("manual_reconciliation_mode_c_ms_per_engine_call", 4000, "< 10 ms"),
}
# (ours, reference, label, target): two benchmarks' times
RATIOS = [
    ("BM_ExportList1M", "BM_ExportPsqlCopy1M", "export_1m_rows_ratio_vs_psql", "<= 1"),
    ("BM_ExportRecTrans10k", "BM_ExportRecTransPsql10k", "rectrans_export_10k_rows_ratio_vs_psql", "<= 2"),
    ("BM_ConcilLocalizar200k", "BM_ConcilPsql200k", "reconciliation_search_200k_ratio_vs_psql", "<= 2.5"),
    ("BM_ConcilExportar200k", "BM_ConcilExportarPsqlCopy200k", "reconciliation_export_200k_ratio_vs_psql", "<= 2"),
    ("BM_ArquivosPrevistos3100", "BM_ArquivosPrevistosPsql3100", "expected_dates_walk_3100_calls_ratio_vs_psql", "<= 2"),
    ("BM_ExportacaoAjustesSimples10k", "BM_ExportacaoAjustesPsql10k", "adjustment_simple_export_10k_ratio_vs_psql",
     "<= 2"),
    ("BM_ConciliacaoManualModoC2000x2", "BM_ConciliacaoManualPsql2000x2", "manual_reconciliation_engine_calls_ratio_vs_psql",
     "<= 1.5"),
    ("BM_CargaFeriados20k", "BM_CargaFeriadosPsql20k", "holiday_load_20k_lines_ratio_vs_psql_same_calls", "<= 2"),
]
# (benchmark, ours, reference, label, target): medians of contenders run side by side
SIDE_BY_SIDE = [
    ("BM_Fetch200k", "default", "psql", "fetch_200k_rows_ratio_vs_psql", "<= 1.2"),
    ("BM_Fetch200k", "odbc", "psql", "fetch_200k_rows_odbc_path_ratio_vs_psql", "as low as the driver allows"),
    ("BM_Fetch200k", "odbc_bare", "psql", "fetch_200k_rows_bare_odbc_loop_ratio_vs_psql", "none: the driver's own"),
    ("BM_Fetch200k", "odbc", "odbc_bare", "fetch_200k_rows_odbc_path_ratio_vs_bare_odbc_loop", "<= 1.3"),
    ("BM_FetchVisiveis200k", "odbc_visiveis", "odbc", "fetch_200k_rows_kept_through_a_users_rule_ratio_vs_fetch_alone",
     "none: the CPU figure is the target"),
    ("BM_Fetch200k", "odbc_bare_session", "odbc_bare", "fetch_200k_rows_bare_odbc_loop_with_session_terms_ratio_vs_without",
     "none: what the session's terms cost"),
    ("BM_SaldoEmAbertoLocalizar200k", "localizar", "psql", "open_balance_search_200k_ratio_vs_psql", "<= 2"),
    ("BM_ReportFetch100k", "engine", "psql", "report_fetch_100k_rows_ratio_vs_psql", "<= 2"),
    ("BM_MonitorBusca50k", "busca", "psql", "monitor_search_50k_files_ratio_vs_psql", "<= 2"),
    ("BM_LogDescartesExportar1M", "export", "psql", "discard_log_transactions_export_1m_ratio_vs_psql", "<= 1.5"),
    ("BM_ConcilExportarOpcoes200k", "export", "psql", "reconciliation_export_both_options_200k_ratio_vs_psql_lookups",
     "<= 1.5"),
    ("BM_LoginPorUsuario", "operador", "admin", "login_operador_ratio_vs_admin", "<= 1.5"),
    ("BM_LoginPorUsuario", "consulta", "admin", "login_consulta_ratio_vs_admin", "<= 1.5"),
    ("BM_LoginPorUsuario", "relatorio", "admin", "login_relatorio_ratio_vs_admin", "<= 1.5"),
    ("BM_BasesAlternadas1000", "conexao", "psql", "alternating_bases_1000_statements_ratio_vs_psql_two_sessions", "<= 2"),
]
# (benchmark, ours, reference, label, target): CPU medians (client thread + server backend) of
# contenders run side by side
CPU_SIDE_BY_SIDE = [
    ("BM_Fetch200k", "odbc", "odbc_bare", "fetch_200k_rows_odbc_path_cpu_ratio_vs_bare_odbc_loop", "<= 1.05"),
    ("BM_Fetch200k", "odbc_bare_session", "odbc_bare",
     "fetch_200k_rows_bare_odbc_loop_with_session_terms_cpu_ratio_vs_without", "none: what the session's terms cost"),
    ("BM_FetchVisiveis200k", "odbc_visiveis", "odbc",
     "fetch_200k_rows_kept_through_a_users_rule_cpu_ratio_vs_fetch_alone", "none: what a user's rule costs a row"),
]
# (benchmark, counters, label, target): counts a benchmark reports, one line
COUNTS = [
    ("BM_LoginPorUsuario", ["admin_sessions", "operador_sessions", "consulta_sessions", "relatorio_sessions"],
     "login_sessions_opened", "<= 2 per base, 4 in all"),
    ("BM_BasesAlternadas1000", ["sessions"], "alternating_bases_1000_statements_sessions_opened", "<= 2"),
    ("BM_LoginPorUsuario", ["admin_round_trips", "operador_round_trips", "consulta_round_trips",
                            "relatorio_round_trips"],
     "login_round_trips", "none: statements the server ran, about four per menu item checked: the user's row and the profile's options, each with its activity-log row, the rows sent without waiting for their answers"),
]
# (benchmark, counter, reference benchmark, reference contender, statements in it, label): the
# cost of one round trip a login adds over Admin's, against psql's time for one statement on an
# open session in the same run
PER_ROUND_TRIP = [
    ("BM_LoginPorUsuario", u, "BM_BasesAlternadas1000", "psql", 1000,
     f"login_{u}_ms_per_round_trip_over_admin_ratio_vs_psql_statement")
    for u in ("operador", "consulta", "relatorio")
]

def seconds(b):
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
    return b["real_time"] * unit

def main(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        print(f"bench: failed: no results to read ({e})", file=sys.stderr)
        return 1
    runs = {b["name"].split("/")[0]: b for b in data.get("benchmarks", []) if b.get("run_type") != "aggregate"}
    for name, (label, target) in TIMES.items():
        if name in runs and not runs[name].get("error_occurred"):
            print(f"{label}: {seconds(runs[name]):.3f} (target: {target})")
    for name, (label, calls, target) in PER_CALL.items():
        if name in runs and not runs[name].get("error_occurred"):
            print(f"{label}: {seconds(runs[name]) * 1000 / calls:.2f} (run {seconds(runs[name]):.3f} s; target: {target})")
    for ours, ref, label, target in RATIOS:
        if ours in runs and ref in runs and not runs[ours].get("error_occurred") and not runs[ref].get("error_occurred"):
            a, r = seconds(runs[ours]), seconds(runs[ref])
            print(f"{label}: {a / r:.2f} (ours {a:.3f} s, psql {r:.3f} s; target: {target})")
    for name, ours, ref, label, target in SIDE_BY_SIDE:
        b = runs.get(name)
        if b and not b.get("error_occurred") and ours in b and ref in b:
            a, r = b[ours], b[ref]
            print(f"{label}: {a / r:.2f} ({ours} {a:.3f} s, {ref} {r:.3f} s, medians side by side; target: {target})")
    # The same in CPU time (the client's thread and its server backend), which a loaded machine
    # moves far less than the wall time.
    for name, ours, ref, label, target in CPU_SIDE_BY_SIDE:
        b = runs.get(name)
        if b and not b.get("error_occurred") and all(f"{c}_{k}" in b for c in (ours, ref) for k in ("cpu", "server_cpu")):
            a, r = b[f"{ours}_cpu"] + b[f"{ours}_server_cpu"], b[f"{ref}_cpu"] + b[f"{ref}_server_cpu"]
            print(f"{label}: {a / r:.2f} ({ours} {b[f'{ours}_cpu']:.3f} + server {b[f'{ours}_server_cpu']:.3f} s, {ref} "
                  f"{b[f'{ref}_cpu']:.3f} + server {b[f'{ref}_server_cpu']:.3f} s, user+sys medians; target: {target})")
    for name, counters, label, target in COUNTS:
        b = runs.get(name)
        if b and not b.get("error_occurred") and all(c in b for c in counters):
            print(f"{label}: " + ", ".join(f"{c.removesuffix('_sessions').removesuffix('_round_trips')} {b[c]:.0f}"
                                           for c in counters)
                  + f" (target: {target})")
    for name, user, refname, contender, statements, label in PER_ROUND_TRIP:
        b, ref = runs.get(name), runs.get(refname)
        counter = f"{user}_ms_per_added_round_trip"
        if b and ref and not b.get("error_occurred") and not ref.get("error_occurred") and counter in b \
                and contender in ref:
            psql_ms = ref[contender] * 1000 / statements
            print(f"{label}: {b[counter] / psql_ms:.2f} ({user} {b[counter]:.3f} ms per round trip added over "
                  f"Admin's, psql {psql_ms:.3f} ms per statement; target: <= 1.5)")
    login = runs.get("BM_LoginPorUsuario")
    if login and not login.get("error_occurred") and "admin" in login:
        for user in ("operador", "consulta", "relatorio"):
            ref = login.get(f"{user}_added_statements_psql")
            if user in login and ref:
                added = login[user] - login["admin"]
                print(f"login_{user}_time_over_admin_ratio_vs_psql_same_statements: {added / ref:.2f} "
                      f"({user} {login[user]:.3f} s - admin {login['admin']:.3f} s = {added:.3f} s for "
                      f"{login[f'{user}_round_trips'] - login['admin_round_trips']:.0f} statements more, psql "
                      f"{ref:.3f} s for as many; target: <= 1.5)")
    mem = runs.get("BM_FetchMemory1M")
    if mem and not mem.get("error_occurred") and mem.get("copy_bytes"):
        rs, copy = mem["recordset_bytes"], mem["copy_bytes"]
        print(f"fetch_1m_rows_memory_ratio_vs_copy_text: {rs / copy:.2f} "
              f"(recordset {rs / 2**20:.0f} MB, COPY text {copy / 2**20:.0f} MB; target: <= 2)")
    odbc = runs.get("BM_FetchMemoryOdbc1M")
    if odbc and not odbc.get("error_occurred") and odbc.get("copy_bytes"):
        peak, copy, before, after = odbc["peak_bytes"], odbc["copy_bytes"], odbc["before_bytes"], odbc["after_bytes"]
        print(f"fetch_1m_rows_odbc_path_peak_memory_ratio_vs_copy_text: {peak / copy:.2f} "
              f"(peak {peak / 2**20:.0f} MB over {before / 2**20:.0f} MB, COPY text {copy / 2**20:.0f} MB; target: <= 2.5)")
        print(f"odbc_path_resident_after_release_ratio_vs_before_search: {after / before:.2f} "
              f"(after {after / 2**20:.0f} MB, before {before / 2**20:.0f} MB; target: <= 1.2)")
    carga = runs.get("BM_CargaFeriadosMemoria2M")
    if carga and not carga.get("error_occurred") and carga.get("file_bytes"):
        peak, size, before, after = carga["peak_bytes"], carga["file_bytes"], carga["before_bytes"], carga["after_bytes"]
        print(f"holiday_file_2m_lines_read_peak_memory_ratio_vs_file: {peak / size:.3f} "
              f"(peak {peak / 2**20:.1f} MB over {before / 2**20:.0f} MB, file {size / 2**20:.0f} MB; target: <= 0.05)")
        print(f"holiday_file_read_resident_after_ratio_vs_before: {after / before:.2f} "
              f"(after {after / 2**20:.0f} MB, before {before / 2**20:.0f} MB; target: <= 1.05)")
    known = (set(TIMES) | set(PER_CALL) | {x for pair in RATIOS for x in pair[:2]} | {x[0] for x in SIDE_BY_SIDE}
             | {"BM_FetchMemory1M", "BM_FetchMemoryOdbc1M", "BM_CargaFeriadosMemoria2M"})
    for name, b in runs.items():
        if name not in known and not b.get("error_occurred"):
            print(f"{name}_seconds: {seconds(b):.3f} (target: none)")
    failed = [f"{name}: error ({b.get('error_message', '')})" for name, b in runs.items() if b.get("error_occurred")]
    failed += [f"{name}: did not run" for name in sorted(known - set(runs))]
    for f in failed:
        print(f"bench: failed: {f}", file=sys.stderr)
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
