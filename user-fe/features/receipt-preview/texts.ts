export const PREVIEW_TEXTS = {
  title: "Prévia do cupom: tela e térmica",
  devOnly: "Esta prévia só existe em desenvolvimento.",
  sample: "Cupom",
  paper: "Papel",
  columns: "Colunas",
  cut: "Corte",
  openDrawer: "Abrir gaveta",
  download: (bytes: number) => `Baixar bytes (${bytes})`,
  downloadName: "cupom.bin",
  printer: "Impressora",
  defaultPrinter: " · padrão",
  listFailed: "Não foi possível listar as impressoras.",
  printThermal: "Imprimir na térmica",
  sent: (printer: string, bytes: number) => `Enviado para ${printer} (${bytes} bytes).`,
  prepareTestPage: "Preparar página de teste",
  counterPrinter: "Impressora do balcão",
  screenPane: "Tela e impressão pelo navegador",
  thermalPane: "Térmica (texto dos bytes ESC/POS)",
  hexPane: "Bytes em hexadecimal",
} as const;

export const PAPER_OPTIONS = [
  { value: "bobina80", label: "Bobina 80 mm" },
  { value: "bobina58", label: "Bobina 58 mm" },
] as const;

export const COLUMN_OPTIONS = [
  { value: "48", label: "48" },
  { value: "42", label: "42" },
  { value: "32", label: "32" },
] as const;

export const CUT_OPTIONS = [
  { value: "partial", label: "Parcial" },
  { value: "full", label: "Total" },
  { value: "none", label: "Sem corte" },
] as const;
