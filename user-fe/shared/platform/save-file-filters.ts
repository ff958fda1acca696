export interface SaveFileFilter {
  name: string;
  extensions: string[];
}

const SAVE_FILE_FILTERS: Readonly<Record<string, SaveFileFilter>> = {
  csv: { name: "Planilha (CSV)", extensions: ["csv"] },
  xlsx: { name: "Planilha (Excel)", extensions: ["xlsx"] },
  zip: { name: "Arquivo ZIP", extensions: ["zip"] },
  xml: { name: "XML", extensions: ["xml"] },
  pdf: { name: "PDF", extensions: ["pdf"] },
  bin: { name: "Bytes da impressora", extensions: ["bin"] },
};

// "Relatorio.CSV" → the CSV filter; a name without a known extension gets none.
export function saveFileFilterFor(fileName: string): SaveFileFilter | null {
  const dot = fileName.lastIndexOf(".");
  if (dot < 0) return null;
  const extension = fileName.slice(dot + 1).toLowerCase();
  return Object.hasOwn(SAVE_FILE_FILTERS, extension) ? SAVE_FILE_FILTERS[extension] : null;
}
