import type { CustomerAddress } from "@/shared/format";

export const PaperKind = { THERMAL_80: "bobina80", THERMAL_58: "bobina58", A4: "a4" } as const;
export type PaperKind = (typeof PaperKind)[keyof typeof PaperKind];
export const DEFAULT_PAPER: PaperKind = "bobina80";
export const PAPER_KIND_LABELS: Record<PaperKind, string> = {
  bobina80: "Bobina térmica 80 mm",
  bobina58: "Bobina térmica 58 mm",
  a4: "Folha A4",
};

export type BlockSize = "small" | "normal" | "large";
export interface BlockOptions {
  align?: "center";
  bold?: boolean;
  size?: BlockSize;
}

export type PrintBlock =
  | ({ kind: "text"; text: string } & BlockOptions)
  | ({ kind: "row"; left: string; right: string } & BlockOptions)
  | { kind: "divider" }
  | { kind: "space" }
  | ({ kind: "box"; lines: string[] } & BlockOptions)
  | { kind: "qrcode"; value: string; minSizeMm: number };

export type DocumentKind = "non-fiscal" | "danfe-nfce" | "test-page";

export interface PrintDocument {
  kind: DocumentKind;
  paper: PaperKind;
  blocks: PrintBlock[];
  copies?: string[];
}

export const textBlock = (text: string, options: BlockOptions = {}): PrintBlock => ({ kind: "text", text, ...options });
export const centeredText = (text: string, options: BlockOptions = {}): PrintBlock => ({
  kind: "text",
  text,
  align: "center",
  ...options,
});
export const rowBlock = (left: string, right: string, options: BlockOptions = {}): PrintBlock => ({
  kind: "row",
  left,
  right,
  ...options,
});
export const boxBlock = (lines: string[], options: BlockOptions = {}): PrintBlock => ({ kind: "box", lines, ...options });
export const DIVIDER: PrintBlock = { kind: "divider" };
export const SPACE: PrintBlock = { kind: "space" };

const moneyFormat = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });
const quantityFormat = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 4 });

export const formatPrintMoney = (amount: number): string => moneyFormat.format(amount);
export const formatPrintQuantity = (quantity: number): string => quantityFormat.format(quantity);

export interface ReceiptLine {
  key: string;
  code: string;
  description: string;
  quantity: number;
  unit: string;
  unitPrice: number;
  ncm: string | null;
}

export interface DocumentCompany {
  name?: string | null;
  tradeName?: string | null;
  cnpj?: string | null;
  phone?: string | null;
  address?: CustomerAddress | null;
}

export interface DocumentPayment {
  method: string;
  amount: number;
}
