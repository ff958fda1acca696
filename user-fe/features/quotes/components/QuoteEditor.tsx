"use client";

import { useRef, useState, type FormEvent } from "react";
import { customersApi, useCustomerSearch, type CustomerAssetBody } from "@/features/customers";
import { SellerSelect, sellerDiscountLimit } from "@/features/pos";
import { productsApi } from "@/features/products";
import { sellersApi } from "@/features/settings";
import { apiErrorMessage } from "@/shared/api";
import type { CompanySettings, Customer, CustomerAsset } from "@/shared/records";
import { useAuth } from "@/shared/session";
import { PERMISSIONS, usePermissions, useUserScopedList } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, useDraftAutosave } from "@/ui";
import {
  discountOverLimit,
  extraValuesFromAsset,
  initialQuoteForm,
  lineFromHit,
  quoteInputOf,
  quoteTotals,
  recoveredQuoteForm,
  type CatalogueHit,
  type EditorLine,
  type QuoteForm,
} from "../editor-rules";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import { useCustomerAssets } from "../hooks/useCustomerAssets";
import { useQuoteItemSearch } from "../hooks/useQuoteItemSearch";
import type { Quote, QuoteInput } from "../records";
import { QuoteConditionsCard } from "./QuoteConditionsCard";
import { QuoteCustomerCard } from "./QuoteCustomerCard";
import { QuoteDraftBanner } from "./QuoteDraftBanner";
import { QuoteExtraFieldsCard } from "./QuoteExtraFieldsCard";
import { QuoteItemEntry } from "./QuoteItemEntry";
import { QuoteLinesTable } from "./QuoteLinesTable";
import { QuoteSummaryCard } from "./QuoteSummaryCard";

export interface QuoteEditorProps {
  company: CompanySettings | null;
  initial?: Quote;
  submitLabel: string;
  onSubmit: (input: QuoteInput) => Promise<void>;
}

const loadSellers = () =>
  sellersApi.listSellers().then((people) => people.map(({ id, name, maxDiscountPercent }) => ({ id, name, maxDiscountPercent })));

const nextFrame = (run: () => void) => requestAnimationFrame(run);

export function QuoteEditor({ company, initial, submitLabel, onSubmit }: QuoteEditorProps) {
  const { user, isAdminOrManager } = useAuth();
  const { hasPermission } = usePermissions();
  const [form, setForm] = useState<QuoteForm>(() => initialQuoteForm(company, initial));
  const set = (changes: Partial<QuoteForm>) => setForm((current) => ({ ...current, ...changes }));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const draft = useDraftAutosave<QuoteForm>(initial?.id ?? "new", form);

  const assetConfig = company?.assetConfig ?? null;
  const extraFields = company?.quoteExtraFields ?? [];
  const { list: sellers } = useUserScopedList(loadSellers);
  const customerSearch = useCustomerSearch();
  const { assets, append: appendAsset } = useCustomerAssets(form.customer?.id ?? null, assetConfig !== null);
  const [assetFormOpen, setAssetFormOpen] = useState(false);

  // The item being entered: the chosen catalogue hit with its quantity and price.
  const [chosen, setChosen] = useState<CatalogueHit | null>(null);
  const [entryQuantity, setEntryQuantity] = useState(1);
  const [entryPrice, setEntryPrice] = useState(0);
  const searchRef = useRef<HTMLInputElement>(null);
  const priceRef = useRef<HTMLInputElement>(null);
  const itemSearch = useQuoteItemSearch(productsApi.searchQuotableProducts, (hit) => {
    setChosen(hit);
    setEntryPrice(hit.price);
    nextFrame(() => priceRef.current?.select());
  });

  const resetEntry = () => {
    itemSearch.reset();
    setChosen(null);
    setEntryQuantity(1);
    setEntryPrice(0);
    nextFrame(() => searchRef.current?.focus());
  };

  const addLine = () => {
    if (chosen === null) return;
    const line = lineFromHit(chosen, entryQuantity, entryPrice);
    if (line === null) return;
    setForm((current) => ({ ...current, lines: [...current.lines, line] }));
    resetEntry();
  };

  const changeLine = (uid: string, changes: Partial<EditorLine>) =>
    setForm((current) => ({ ...current, lines: current.lines.map((line) => (line.uid === uid ? { ...line, ...changes } : line)) }));
  const removeLine = (uid: string) => setForm((current) => ({ ...current, lines: current.lines.filter((line) => line.uid !== uid) }));

  const chooseCustomer = (customer: Customer | null) => {
    set({ customer, asset: null });
    setAssetFormOpen(false);
    customerSearch.reset();
  };

  const pickAsset = (asset: CustomerAsset | null) =>
    setForm((current) => ({
      ...current,
      asset,
      extraValues: asset && assetConfig ? extraValuesFromAsset(current.extraValues, asset, assetConfig, extraFields) : current.extraValues,
    }));

  const createAsset = async (body: CustomerAssetBody) => {
    if (!form.customer) return;
    const created = await customersApi.createCustomerAsset(form.customer.id, body);
    appendAsset(created);
    setAssetFormOpen(false);
    pickAsset(created);
  };

  const totals = quoteTotals(form.lines, form.discount);
  const limit = sellerDiscountLimit(sellers, form.sellerUserId, user?.id);
  const overLimit = discountOverLimit({ isAdminOrManager, limit, subtotal: totals.subtotal, discount: form.discount }) ? limit : null;
  const canSubmit = form.lines.length > 0 && !saving && overLimit === null && totals.problem === null;

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!canSubmit) return;
    setError(null);
    setSaving(true);
    try {
      await onSubmit(quoteInputOf(form, company, user?.id ?? ""));
      // The page has moved on: the draft, and any autosave still pending for it, is spent.
      draft.clear();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  };

  return (
    <form onSubmit={save} noValidate className="space-y-4">
      {draft.recovered && (
        <QuoteDraftBanner
          onRecover={() => {
            if (draft.recovered) setForm((current) => recoveredQuoteForm(current, draft.recovered!));
            draft.discard();
          }}
          onDiscard={draft.discard}
        />
      )}
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <Card>
            <CardHeader>
              <CardTitle>{T.itemsCard}</CardTitle>
            </CardHeader>
            <CardContent className="space-y-4">
              <QuoteItemEntry
                search={itemSearch}
                chosen={chosen}
                quantity={entryQuantity}
                unitPrice={entryPrice}
                onQuantityChange={setEntryQuantity}
                onUnitPriceChange={setEntryPrice}
                onAdd={addLine}
                onChangeItem={resetEntry}
                searchRef={searchRef}
                priceRef={priceRef}
              />
              <QuoteLinesTable lines={form.lines} onChange={changeLine} onRemove={removeLine} />
            </CardContent>
          </Card>
          <QuoteExtraFieldsCard
            fields={extraFields}
            values={form.extraValues}
            onChange={(key, value) => setForm((current) => ({ ...current, extraValues: { ...current.extraValues, [key]: value } }))}
          />
          <QuoteConditionsCard value={form} onChange={set} />
        </div>
        <div className="space-y-4">
          <QuoteCustomerCard
            customer={form.customer}
            asset={form.asset}
            assetConfig={assetConfig}
            assets={assets}
            assetFormOpen={assetFormOpen}
            customerSearch={customerSearch}
            onChooseCustomer={chooseCustomer}
            onPickAsset={pickAsset}
            onOpenAssetForm={setAssetFormOpen}
            onCreateAsset={createAsset}
          />
          <QuoteSummaryCard
            sellerSlot={
              <SellerSelect
                id="quote-seller"
                value={form.sellerUserId}
                onChange={(sellerUserId) => set({ sellerUserId })}
                sellers={sellers}
                currentUser={user ? { id: user.id, name: user.name } : null}
                disabled={!hasPermission(PERMISSIONS.CHANGE_SELLER)}
              />
            }
            discount={form.discount}
            onDiscountChange={(discount) => set({ discount })}
            overLimit={overLimit}
            validUntil={form.validUntil}
            onValidUntilChange={(validUntil) => set({ validUntil })}
            totals={totals}
            error={error}
            saving={saving}
            canSubmit={canSubmit}
            submitLabel={submitLabel}
          />
        </div>
      </div>
    </form>
  );
}
