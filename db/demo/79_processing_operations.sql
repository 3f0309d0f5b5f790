-- Scheduled runs of today in every status and the processing queue. Every output file runs the
-- small demo export program installed with the client (95_programs).
INSERT INTO cnc_exec_proc (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status)
SELECT r.origem, zel_hoje() + r.inc, zel_hoje() + r.atv, r.sts
FROM (VALUES
    ('TE',    time '05:00', time '06:00', 2),
    ('PD',    time '05:00', time '06:30', 2),
    ('V1',  time '06:10', time '07:00', 4),
    ('V2',  time '06:10', time '08:00', 1),
    ('F1',  time '07:45', time '09:00', 3),
    ('F2',  time '07:45', time '13:00', 0),
    ('B1', time '08:00', time '18:30', 0),
    ('B2', time '08:00', time '22:00', 0)
) r(origem, inc, atv, sts);

INSERT INTO CNC_FILA_PROCESSAMENTO (Fila_Ordem, Or_Codigo, FILA_DATA_INCLUSAO, Fila_Arquivo)
SELECT n, o.cod, zel_hoje() + time '04:00' + n * interval '3 minutes',
       o.cod || '_' || to_char(zel_hoje() - 1, 'YYYYMMDD') || '_' || lpad(n::text, 2, '0') || '.TXT'
FROM generate_series(1, 12) n
JOIN (VALUES (0, 'TE'), (1, 'PD'), (2, 'V1'), (3, 'V2'), (4, 'F1'), (5, 'B3'))
     o(k, cod) ON o.k = n % 6;

-- The retired origin has no processor program: it cannot be scheduled.
UPDATE cnc_origem_arquivo SET Or_Path_Executavel = NULL WHERE Or_Codigo = 'LG';
