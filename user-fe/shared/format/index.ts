export { cn, type ClassValue } from "./cn";
export { formatCurrency } from "./currency";
export { parseBrDecimal, readBrDecimal, decimalPlaces, toNumber, toDecimalText, type TypedNumber } from "./numbers";
export { readTypedPercent, typedPercentValue, PERCENT_DECIMALS, MAX_PERCENT, PERCENT_TEXTS, type TypedPercent, type PercentRefusal } from "./typed-percent";
export {
  formatCpf,
  formatCnpj,
  cnpjCharacters,
  isCnpjShaped,
  formatDocument,
  formatDocumentDigits,
  isValidCpf,
  isValidCnpj,
  type PersonType,
} from "./documents";
export { formatPhone, stripCountryCode } from "./phone";
export { formatAddress, formatCep, hasAnyValue, type CustomerAddress } from "./address";
export {
  formatDate,
  formatDateTime,
  formatDateOnly,
  formatMonthLabel,
  dateOnlyToIso,
  addMonths,
  toDateOnly,
  todayRange,
} from "./dates";
export { SHOP_TIME_ZONE, shopDayOf, shopToday, shopTodayPlusDays, shopMonthStart, shopMonthEnd, dayBounds } from "./shop-day";
export { toCents, fromCents, allocate, allocateEvenly, type AllocationMode } from "./money";
export { toCsvLine, csvDocument, quotedCsvText, csvValue, type CsvCell, type CsvValue } from "./csv";
export { formatPercent, roundedToOneDecimal, oneDecimal } from "./percent";
export { ownEntry } from "./own-entry";
export { safeFileName } from "./file-name";
export { whatsappChatUrl, whatsappNumber } from "./whatsapp";
export {
  MAX_AMOUNT_CENTS,
  MAX_AMOUNT_TEXT,
  MAX_WHOLE_QUANTITY,
  MAX_QUANTITY,
  MAX_INSTALMENTS,
  BOUND_TEXTS,
  amountProblem,
  quantityProblem,
  instalmentsProblem,
  lineTotalCents,
  sumLineTotalsCents,
  shownLineTotal,
} from "./bounds";
export { formatQuantity } from "./quantity";
