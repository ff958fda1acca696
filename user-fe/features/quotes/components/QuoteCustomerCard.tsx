"use client";

import { AssetForm, assetLabel, type CustomerAssetBody, type CustomerSearch } from "@/features/customers";
import { formatDocument, formatPhone } from "@/shared/format";
import type { AssetConfig, Customer, CustomerAsset } from "@/shared/records";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Label } from "@/ui";
import { quoteAssetSaveError } from "../editor-rules";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";

export interface QuoteCustomerCardProps {
  customer: Customer | null;
  asset: CustomerAsset | null;
  assetConfig: AssetConfig | null;
  assets: CustomerAsset[];
  assetFormOpen: boolean;
  customerSearch: CustomerSearch;
  onChooseCustomer: (customer: Customer | null) => void;
  onPickAsset: (asset: CustomerAsset | null) => void;
  onOpenAssetForm: (open: boolean) => void;
  onCreateAsset: (body: CustomerAssetBody) => Promise<void>;
}

function customerSecondLine(customer: Customer): string {
  return customer.document ? formatDocument(customer.document, customer.type) : formatPhone(customer.phone ?? "");
}

export function QuoteCustomerCard(props: QuoteCustomerCardProps) {
  const { customer, asset, assetConfig, assets, assetFormOpen, customerSearch, onChooseCustomer, onPickAsset, onOpenAssetForm, onCreateAsset } = props;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.customerCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        {customer ? (
          <div className="flex items-start justify-between gap-2">
            <div className="min-w-0">
              <p className="font-medium">{customer.name}</p>
              <p className="text-xs text-muted">{customerSecondLine(customer)}</p>
            </div>
            <Button type="button" variant="ghost" size="sm" onClick={() => onChooseCustomer(null)}>
              {T.change}
            </Button>
          </div>
        ) : (
          <div className="space-y-2">
            <Input
              aria-label={T.customerCard}
              autoComplete="off"
              placeholder={T.customerSearchPlaceholder}
              value={customerSearch.query}
              onChange={(event) => customerSearch.search(event.target.value)}
            />
            {customerSearch.results.length > 0 && (
              <ul className="divide-y divide-border rounded-md border border-border">
                {customerSearch.results.map((hit) => (
                  <li key={hit.id}>
                    <button type="button" className="w-full px-3 py-2 text-left text-sm hover:bg-surface-2" onClick={() => onChooseCustomer(hit)}>
                      <span className="block font-medium">{hit.name}</span>
                      <span className="block text-xs text-muted">
                        {customerSecondLine(hit)}
                        {hit.assets && hit.assets.length > 0 ? " · " + hit.assets.map(assetLabel).join(", ") : ""}
                      </span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
        )}
        {assetConfig && customer && (
          <div className="space-y-2 border-t border-border pt-3">
            <Label>{assetConfig.nounSingular}</Label>
            {asset ? (
              <div className="flex items-center justify-between gap-2 text-sm">
                <span className="min-w-0 truncate">{assetLabel(asset)}</span>
                <Button type="button" variant="ghost" size="sm" onClick={() => onPickAsset(null)}>
                  {T.change}
                </Button>
              </div>
            ) : assetFormOpen ? (
              <AssetForm
                config={assetConfig}
                asset={null}
                onSave={onCreateAsset}
                onCancel={() => onOpenAssetForm(false)}
                saveErrorText={quoteAssetSaveError}
              />
            ) : (
              <div className="flex flex-wrap gap-2">
                {assets.map((candidate) => (
                  <Button key={candidate.id} type="button" variant="secondary" size="sm" onClick={() => onPickAsset(candidate)}>
                    {assetLabel(candidate)}
                  </Button>
                ))}
                <Button type="button" variant="ghost" size="sm" onClick={() => onOpenAssetForm(true)}>
                  {assets.length > 0 ? T.otherAsset(assetConfig.nounSingular) : T.registerAsset(assetConfig.nounSingular)}
                </Button>
              </div>
            )}
          </div>
        )}
      </CardContent>
    </Card>
  );
}
