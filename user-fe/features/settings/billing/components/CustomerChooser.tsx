"use client";

import { useCustomerSearch } from "@/features/customers";
import { Button, Input } from "@/ui";
import { CHARGES_TEXTS as T } from "../cards-texts";

export interface ChosenCustomer {
  id: string;
  name: string;
}

// The customer of a charge: searched by name, phone or document, then shown with a way to change.
export function CustomerChooser({ id, value, onChange }: { id: string; value: ChosenCustomer | null; onChange: (customer: ChosenCustomer | null) => void }) {
  const search = useCustomerSearch();
  if (value) {
    return (
      <div className="flex items-center gap-2 text-sm">
        <span id={id}>{value.name}</span>
        <Button type="button" size="sm" variant="outline" onClick={() => onChange(null)}>
          {T.customerChange}
        </Button>
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-1">
      <Input id={id} value={search.query} placeholder={T.customerSearch} onChange={(event) => search.search(event.target.value)} autoComplete="off" />
      {search.results.length > 0 && (
        <ul className="flex flex-col rounded-md border border-border">
          {search.results.map((customer) => (
            <li key={customer.id}>
              <button
                type="button"
                className="w-full px-3 py-2 text-left text-sm hover:bg-primary/10"
                onClick={() => {
                  onChange({ id: String(customer.id), name: customer.name });
                  search.reset();
                }}
              >
                {customer.name}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
