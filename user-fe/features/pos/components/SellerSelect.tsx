"use client";

import type { SellerOption } from "@/shared/offline";
import { Label, Select } from "@/ui";
import { SELLER_TEXTS } from "../texts";

export interface SellerSelectProps {
  id: string;
  value: string | null;
  onChange: (sellerUserId: string | null) => void;
  sellers: readonly SellerOption[];
  currentUser: { id: string; name: string } | null;
  disabled?: boolean;
}

function sellerOptions(sellers: readonly SellerOption[], currentUser: { id: string; name: string } | null, value: string | null) {
  const options = [{ value: "", label: currentUser ? SELLER_TEXTS.you(currentUser.name) : SELLER_TEXTS.youAnonymous }];
  for (const seller of sellers) if (seller.id !== currentUser?.id) options.push({ value: seller.id, label: seller.name });
  if (value && value !== currentUser?.id && !sellers.some((seller) => seller.id === value)) {
    options.push({ value, label: SELLER_TEXTS.outsideList });
  }
  return options;
}

export function SellerSelect({ id, value, onChange, sellers, currentUser, disabled }: SellerSelectProps) {
  const shown = value === null || value === currentUser?.id ? "" : value;
  return (
    <div className="space-y-1">
      <Label htmlFor={id}>{SELLER_TEXTS.label}</Label>
      <Select
        id={id}
        value={shown}
        disabled={disabled}
        title={disabled ? SELLER_TEXTS.noPermission : undefined}
        options={sellerOptions(sellers, currentUser, value)}
        onChange={(event) => onChange(event.target.value === "" || event.target.value === currentUser?.id ? null : event.target.value)}
      />
    </div>
  );
}
