import type { ReactNode } from "react";
import { formatCnpj, formatCpf, formatDate, isCnpjShaped } from "@/shared/format";
import { WARRANTY_TEXTS as T } from "../texts";

interface WarrantyCustomProperty {
  attributeId: string;
  name: string;
  value: string | null;
}

interface WarrantyItemAttributeValue {
  attributeId: string;
  value: string | null;
  attribute?: { name: string } | null;
}

interface WarrantyCustomer {
  name: string;
  document?: string | null;
}

export interface WarrantyTermProps {
  productName: string;
  warrantyMonths?: number | null;
  customProperties?: WarrantyCustomProperty[] | null;
  itemAttributeValues?: WarrantyItemAttributeValue[] | null;
  customer: WarrantyCustomer | null;
  companyName: string;
  companyDocument?: string | null;
  purchaseDate: Date | string;
}

const filled = (value: string | null | undefined): value is string => typeof value === "string" && value.trim() !== "";

function attributeLines(props: WarrantyTermProps) {
  const product = (props.customProperties ?? [])
    .filter((p) => filled(p.value))
    .map((p) => ({ key: "p-" + p.attributeId, name: p.name, value: p.value as string }));
  const unit = (props.itemAttributeValues ?? [])
    .filter((v) => filled(v.value))
    .map((v) => ({ key: "i-" + v.attributeId, name: v.attribute?.name ?? "", value: v.value as string }));
  return [...product, ...unit];
}

function customerDocumentLine(document: string | null | undefined): [string, string] | null {
  if (isCnpjShaped(document ?? "")) return ["CNPJ:", formatCnpj(document ?? "")];
  const digits = (document ?? "").replace(/\D/g, "");
  return digits === "" ? null : ["CPF:", formatCpf(digits)];
}

const warrantyPeriod = (months: number) => (months === 1 ? "1 mês" : `${months} meses`);

function Line({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <strong>{label}</strong> {children}
    </div>
  );
}

function Signature({ label }: { label: string }) {
  return (
    <div className="w-[42%] border-t border-solid border-[#333] pt-[6px] text-center text-[12px]">{label}</div>
  );
}

// A fixed A4 page, always printed through the print dialog.
export function WarrantyTerm(props: WarrantyTermProps) {
  const documentLine = props.customer ? customerDocumentLine(props.customer.document) : null;
  return (
    <div
      id="warranty-receipt"
      className="w-[720px] bg-white px-[48px] py-[40px] font-sans text-[13px] leading-[1.6] text-[#1a1a1a]"
    >
      <header className="text-left">
        <div className="text-[15px] font-bold">{props.companyName.toLocaleUpperCase("pt-BR")}</div>
        {filled(props.companyDocument) && <div className="text-[11px] opacity-75">{props.companyDocument}</div>}
      </header>
      <h1 className="mt-[40px] mb-[32px] text-center text-[17px] font-bold tracking-[1px]">{T.title}</h1>
      <div className="mx-auto max-w-[560px]">
        <Line label="Cliente:">{props.customer ? props.customer.name : "—"}</Line>
        {documentLine && <Line label={documentLine[0]}>{documentLine[1]}</Line>}
        <Line label="Produto:">{props.productName}</Line>
        {props.warrantyMonths ? <Line label="Prazo de garantia:">{warrantyPeriod(props.warrantyMonths)}</Line> : null}
        {attributeLines(props).map((attribute) => (
          <Line key={attribute.key} label={attribute.name + ":"}>
            {attribute.value}
          </Line>
        ))}
        <Line label="Data da compra:">{formatDate(props.purchaseDate)}</Line>
        <p className="mt-[20px] text-[12px] italic">{T.notCovered}</p>
      </div>
      <div className="mt-[120px] flex justify-between">
        <Signature label="Vendedor" />
        <Signature label="Comprador" />
      </div>
    </div>
  );
}
