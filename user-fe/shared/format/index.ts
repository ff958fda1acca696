export { cn } from "./cn";
export { formatCurrency } from "./currency";
export { parseBrDecimal, readBrDecimal, toNumber, toDecimalText } from "./numbers";
export { readTypedPercent, typedPercentValue, PERCENT_TEXTS, type PercentRefusal } from "./typed-percent";
export { readTypedAmount, readTypedQuantity, wholeNumberTransform, type AmountRules, type QuantityRules, type TypedAmount } from "./typed-amount";
export {
  formatCpf,
  formatCnpj,
  cnpjCharacters,
  isCnpjShaped,
  formatDocument,
  formatDocumentDigits,
  isValidCpf,
  isValidCnpj,
} from "./documents";
export { formatPhone } from "./phone";
export { formatAddress, formatCep, hasAnyValue, type CustomerAddress } from "./address";
export {
  formatDate,
  formatDateTime,
  formatDateOnly,
  formatMonthLabel,
  dateOnlyToIso,
  addMonths,
} from "./dates";
export { shopToday, shopTodayPlusDays, shopMonthStart, shopMonthEnd, dayBounds } from "./shop-day";
export { toCents, fromCents, allocateEvenly } from "./money";
export { toCsvLine, csvDocument, quotedCsvText, csvValue, type CsvCell } from "./csv";
export { formatPercent, roundedToOneDecimal, oneDecimal } from "./percent";
export { ownEntry } from "./own-entry";
export { safeFileName } from "./file-name";
export { whatsappChatUrl, whatsappNumber } from "./whatsapp";
export {
  MAX_AMOUNT_CENTS,
  BOUND_TEXTS,
  amountProblem,
  quantityProblem,
  instalmentsProblem,
  lineTotalCents,
  sumLineTotalsCents,
  shownLineTotal,
} from "./bounds";
export { formatQuantity } from "./quantity";
