"use client";

import { PARTY_NAME_MAX } from "@/shared/records";
import { Input, Label, TextLengthHint, useLatestLoad } from "@/ui";
import { purchasesApi, type Supplier } from "../api";
import { matchSupplier, SUPPLIER_SUGGESTIONS } from "../rules";
import { PURCHASE_TEXTS as T } from "../texts";

const LIST_ID = "purchase-supplier-suggestions";

export interface SupplierFieldProps {
  text: string;
  disabled?: boolean;
  onChange: (text: string, supplierId: string | null) => void;
}

// Suggestions are loaded once; without them every name typed stands for a new supplier.
export function SupplierField({ text, disabled, onChange }: SupplierFieldProps) {
  const { state } = useLatestLoad("suppliers", () => purchasesApi.listSuppliers({ perPage: SUPPLIER_SUGGESTIONS }), { delay: "now" });
  const suppliers: Supplier[] = state.status === "ready" ? state.value.data : [];

  return (
    <div className="space-y-1">
      <Label htmlFor="purchase-supplier">{T.supplier}</Label>
      <Input
        id="purchase-supplier"
        list={LIST_ID}
        autoComplete="off"
        maxLength={PARTY_NAME_MAX}
        placeholder={T.supplierPlaceholder}
        value={text}
        disabled={disabled}
        onChange={(event) => onChange(event.target.value, matchSupplier(event.target.value, suppliers))}
      />
      <datalist id={LIST_ID}>
        {suppliers.map((supplier) => (
          <option key={supplier.id} value={supplier.name} />
        ))}
      </datalist>
      <TextLengthHint text={text} max={PARTY_NAME_MAX} />
      <p className="text-xs text-muted">{T.supplierHelp}</p>
    </div>
  );
}
