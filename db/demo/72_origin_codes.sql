-- Some pairs with several origin codes, and a code with letters.
INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem, Usuario_Altr, Data_Hora_Altr) VALUES
    ('01', 101, 2, 'ALFA101B', 'ADMIN', '2023-01-02 09:00:00'),
    ('01', 101, 3, 'ALFA101C', 'ADMIN', '2023-01-02 09:00:00'),
    ('02', 102, 2, 'BETA102X', 'ADMIN', '2023-01-02 09:00:00'),
    ('03', 201, 2, 'GAMA201', 'ADMIN', '2023-01-02 09:00:00'),
    ('05', 202, 2, 'SIGMA202', 'ADMIN', '2023-01-02 09:00:00')
ON CONFLICT DO NOTHING;

