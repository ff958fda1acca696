"use client";

import { useState, type FormEvent } from "react";
import { formatDocument, formatPhone } from "@/shared/format";
import { PARTY_NAME_MAX, type Customer, type CustomerType } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, LoadErrorAlert, MaskedInput, TextLengthHint, applyMask, maskCharacters, onlyDigits } from "@/ui";
import { useCustomerSearch } from "@/features/customers";
import { ApiError } from "@/shared/api";
import type { QuickCustomer } from "../api";
import { customerInitials, looksLikePhone } from "../rules";
import { POS_TEXTS } from "../texts";

export interface IdentifyCustomerDialogProps {
  open: boolean;
  catalog: CatalogSource;
  createCustomer: (customer: QuickCustomer) => Promise<Customer>;
  onChoose: (customer: Customer) => void;
  onClose: () => void;
}

// The server says "already registered" or answers 409 for a document that is already on file.
export function customerCreateError(error: unknown): string {
  const message = error instanceof Error ? error.message : "";
  const duplicate = message.includes("already registered") || (error instanceof ApiError && error.status === 409);
  return duplicate ? POS_TEXTS.duplicateCustomer : POS_TEXTS.createCustomerFailed;
}

function resultDetail(customer: Customer): string {
  const parts = [customer.document ? formatDocument(customer.document, customer.type) : "", customer.phone ? formatPhone(customer.phone) : ""].filter(Boolean);
  return parts.length > 0 ? parts.join(" · ") : POS_TEXTS.noDocument;
}

export function IdentifyCustomerDialog(props: IdentifyCustomerDialogProps) {
  // Unmounted while closed, so every opening starts from a clean form.
  return props.open ? <IdentifyCustomer {...props} /> : null;
}

function IdentifyCustomer({ catalog, createCustomer, onChoose, onClose }: IdentifyCustomerDialogProps) {
  const [type, setType] = useState<CustomerType>("PF");
  const [document, setDocument] = useState("");
  const [name, setName] = useState("");
  const [phone, setPhone] = useState("");
  const [phoneEdited, setPhoneEdited] = useState(false);
  const [email, setEmail] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { query: search, results, loading, search: runSearch } = useCustomerSearch(catalog.searchCustomers);

  function changeSearch(text: string) {
    runSearch(text);
    if (!phoneEdited) setPhone(looksLikePhone(text) ? applyMask("phone", text) : "");
  }

  async function create(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    if (name.trim() === "") {
      setError(POS_TEXTS.nameRequired);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const documentCharacters = maskCharacters(type === "PF" ? "cpf" : "cnpj", document);
      const phoneDigits = onlyDigits(phone);
      const customer = await createCustomer({
        type,
        name: name.trim(),
        document: documentCharacters === "" ? null : documentCharacters,
        phone: phoneDigits === "" ? null : phoneDigits,
        email: email.trim() === "" ? null : email.trim(),
      });
      onChoose(customer);
    } catch (failure) {
      setError(customerCreateError(failure));
    } finally {
      setSaving(false);
    }
  }

  const showEmpty = search.trim().length >= 2 && !loading && results.length === 0;
  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={POS_TEXTS.customerTitle} onClose={onClose} />
      <DialogBody className="space-y-4">
        <Input
          aria-label={POS_TEXTS.customerSearchPlaceholder}
          placeholder={POS_TEXTS.customerSearchPlaceholder}
          value={search}
          autoFocus
          onChange={(event) => changeSearch(event.target.value)}
        />
        {results.length > 0 && (
          <ul className="space-y-1">
            {results.map((customer) => (
              <li key={customer.id}>
                <button
                  type="button"
                  className="flex w-full items-center gap-3 rounded-[var(--radius)] px-2 py-2 text-left hover:bg-surface-2"
                  onClick={() => onChoose(customer)}
                >
                  <span className="flex size-8 items-center justify-center rounded-full bg-primary-soft text-xs font-semibold text-primary">
                    {customerInitials(customer.name)}
                  </span>
                  <span className="min-w-0">
                    <span className="block truncate text-sm font-medium">{customer.name}</span>
                    <span className="block text-xs text-muted">{resultDetail(customer)}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
        {showEmpty && <p className="text-sm text-muted">{looksLikePhone(search) ? POS_TEXTS.noCustomerPhone : POS_TEXTS.noCustomer}</p>}
        <form id="pos-quick-customer" className="space-y-3" onSubmit={create}>
          <p className="text-xs font-medium uppercase tracking-wide text-muted">{POS_TEXTS.orCreate}</p>
          <div className="flex gap-2">
            {(["PF", "PJ"] as const).map((choice) => (
              <Button
                key={choice}
                type="button"
                size="sm"
                variant={type === choice ? "default" : "secondary"}
                aria-pressed={type === choice}
                onClick={() => {
                  setType(choice);
                  setDocument("");
                }}
              >
                {choice === "PF" ? "CPF" : "CNPJ"}
              </Button>
            ))}
          </div>
          <div className="space-y-1">
            <Label htmlFor="pos-customer-document">{type === "PF" ? POS_TEXTS.cpfOptional : POS_TEXTS.cnpjOptional}</Label>
            <MaskedInput id="pos-customer-document" mask={type === "PF" ? "cpf" : "cnpj"} value={document} onChange={(event) => setDocument(event.target.value)} />
          </div>
          <div className="space-y-1">
            <Label htmlFor="pos-customer-name">{POS_TEXTS.fullName}</Label>
            <Input id="pos-customer-name" maxLength={PARTY_NAME_MAX} value={name} onChange={(event) => setName(event.target.value)} />
            <TextLengthHint text={name} max={PARTY_NAME_MAX} />
          </div>
          <div className="space-y-1">
            <Label htmlFor="pos-customer-phone">{POS_TEXTS.phone}</Label>
            <MaskedInput
              id="pos-customer-phone"
              mask="phone"
              placeholder={POS_TEXTS.phonePlaceholder}
              value={phone}
              onChange={(event) => {
                setPhoneEdited(true);
                setPhone(event.target.value);
              }}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="pos-customer-email">{POS_TEXTS.emailOptional}</Label>
            <Input id="pos-customer-email" type="email" value={email} onChange={(event) => setEmail(event.target.value)} />
          </div>
          {error && <LoadErrorAlert message={error} />}
        </form>
      </DialogBody>
      <DialogFooter>
        <Button type="button" variant="ghost" onClick={onClose}>
          {POS_TEXTS.proceedWithout}
        </Button>
        <Button type="submit" form="pos-quick-customer" disabled={saving}>
          {saving ? POS_TEXTS.creating : POS_TEXTS.addToSale}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
