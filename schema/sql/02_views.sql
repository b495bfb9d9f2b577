-- Views of liquidation and payment movements.

-- Liquidation movements: the liquidations themselves and, with a negative
-- amount, their reversals. One row per movement.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) AS
SELECT L.PKEMP, L.NUMSUB, L.DATAE, L.VADEM, L.PRODU
  FROM DESSUB L
UNION ALL
SELECT A.PKEMP, A.NUMSUB, A.DATAE, -A.VALOR, A.PRODU
  FROM DESSUB_ANULACAO A;

-- Payment movements of the liquidations (reversals negative), from the
-- payments split by bank account.
CREATE VIEW VIEWVAPAG (PKEMP, NUMSUB, ORDPGSEQ, DTPAG, VAPAG) AS
SELECT R.PKEMP, R.NUMSUB, R.ORDPGSEQ, R.DTLAN, R.VALOR
  FROM RATEIO_PAGAMENTO R;
