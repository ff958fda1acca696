"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { useCallback, useEffect, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { Customer } from "@/shared/records";
import { PAGE_TITLES, routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { useNfceFeature, usePageTitle, useToast } from "@/shared/store-context";
import { Button, ConfirmDialog, LoadingState, PageHeader, useLatestLoad } from "@/ui";
import type { Sale } from "@/shared/records";
import { customersApi, type CustomerQuote } from "../api";
import { useAssetConfig } from "../hooks/useAssetConfig";
import { describeCustomerReferences } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { ArchivedBanner } from "./ArchivedBanner";
import { BackLink } from "./BackLink";
import { CustomerAssetsCard } from "./CustomerAssetsCard";
import { CustomerEditForm, EDIT_FORM_ID } from "./CustomerEditForm";
import { CustomerQuotesCard, CustomerSalesCard } from "./CustomerHistoryCards";
import { CustomerProfileCards } from "./CustomerProfileCards";
import { ErrorAlert } from "./ErrorAlert";

const HISTORY_PAGE = { perPage: 50 };

interface Loaded {
  customer: Customer;
  sales: Sale[];
  quotes: CustomerQuote[];
}

export function CustomerDetailPage() {
  const router = useRouter();
  const params = useSearchParams();
  const id = params.get("id");
  const wantsEdit = params.get("edit") === "1";
  const { isAdminOrManager } = useAuth();
  // The settings load beside the customer, so the asset card and columns come with the page.
  const { assetConfig, loaded: settingsLoaded } = useAssetConfig();
  const toast = useToast();
  const showsNfce = useNfceFeature();

  const { state, set: setLoaded } = useLatestLoad<Loaded>(
    id ?? "",
    async () => {
      const [customer, sales, quotes] = await Promise.all([
        customersApi.getCustomer(id ?? ""),
        customersApi.listCustomerSales(id ?? "", HISTORY_PAGE).then((answer) => answer.data),
        customersApi.listCustomerQuotes(id ?? "", HISTORY_PAGE).then((answer) => answer.data, () => [] as CustomerQuote[]),
      ]);
      return { customer, sales, quotes };
    },
    { delay: "now", skip: !id },
  );
  const loaded = state.status === "ready" ? state.value : null;
  const failed = state.status === "error";
  const [editing, setEditing] = useState(false);
  const [saving, setSaving] = useState(false);
  const [references, setReferences] = useState<string | null>(null);
  const [bannerError, setBannerError] = useState<string | null>(null);
  const [restoring, setRestoring] = useState(false);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [deleteError, setDeleteError] = useState<string | null>(null);
  const editOpenedOnce = useRef(false);

  // Without a customer to show (no id, or one that cannot be read) the page goes back to the list.
  useEffect(() => {
    if (!id || failed) router.replace(routes.customers.list);
  }, [id, failed, router]);

  useEffect(() => {
    if (loaded && wantsEdit && !editOpenedOnce.current) {
      editOpenedOnce.current = true;
      setEditing(true);
    }
  }, [loaded, wantsEdit]);

  // Until the page can show the customer the tab carries the page's word; the header names it after.
  const ready = loaded !== null && settingsLoaded;
  usePageTitle(ready ? null : PAGE_TITLES.customerDetail);

  const setCustomer = useCallback((customer: Customer) => setLoaded((current) => ({ ...current, customer })), [setLoaded]);

  if (!id || !loaded || !settingsLoaded) return <LoadingState label={T.loadingLabel} />;
  const { customer, sales, quotes } = loaded;
  const archived = customer.archivedAt !== null;

  const restore = async () => {
    setRestoring(true);
    setBannerError(null);
    try {
      setCustomer(await customersApi.restoreCustomer(customer.id));
      setReferences(null);
      toast(T.restored);
    } catch (error) {
      setBannerError(apiErrorMessage(error, T.restoreFailed));
    } finally {
      setRestoring(false);
    }
  };

  const confirmDelete = async () => {
    setDeleting(true);
    setDeleteError(null);
    try {
      const answer = await customersApi.deleteCustomer(customer.id);
      setDeleteOpen(false);
      if (answer.result === "deleted") {
        toast(T.deleted);
        router.push(routes.customers.list);
        return;
      }
      setReferences(describeCustomerReferences(answer.references) || null);
      setCustomer(await customersApi.getCustomer(customer.id));
    } catch (error) {
      setDeleteError(apiErrorMessage(error, T.deleteFailed));
    } finally {
      setDeleting(false);
    }
  };

  const actions = editing ? (
    <>
      <Button variant="secondary" disabled={saving} onClick={() => setEditing(false)}>
        {T.cancel}
      </Button>
      <Button type="submit" form={EDIT_FORM_ID} disabled={saving}>
        {saving ? T.saving : T.saveChanges}
      </Button>
    </>
  ) : (
    <>
      {isAdminOrManager && !archived && (
        <Button variant="destructive" onClick={() => { setDeleteError(null); setDeleteOpen(true); }}>
          {T.deleteCustomer}
        </Button>
      )}
      <Button onClick={() => setEditing(true)}>{T.edit}</Button>
    </>
  );

  const history = (
    <div className="space-y-4 xl:col-span-2">
      {!editing && assetConfig && <CustomerAssetsCard customerId={customer.id} config={assetConfig} />}
      {!editing && <CustomerQuotesCard quotes={quotes} assetConfig={assetConfig} />}
      <CustomerSalesCard sales={sales} showsNfce={showsNfce} />
    </div>
  );

  return (
    <div className="space-y-4">
      <BackLink />
      <PageHeader title={editing ? T.editingTitle : customer.name} actions={actions} />
      {archived && <ArchivedBanner references={references} canRestore={isAdminOrManager} restoring={restoring} onRestore={() => void restore()} />}
      <ErrorAlert text={bannerError} />
      {editing ? (
        <div className="grid gap-4 xl:grid-cols-3">
          <div className="xl:col-span-1">
            <CustomerEditForm
              key={customer.id}
              customer={customer}
              onSavingChange={setSaving}
              onSaved={(saved) => {
                setCustomer(saved);
                setEditing(false);
                toast(T.saved);
              }}
            />
          </div>
          {history}
        </div>
      ) : (
        <div className="grid gap-4 xl:grid-cols-3">
          <div className="space-y-4">
            <CustomerProfileCards customer={customer} />
          </div>
          {history}
        </div>
      )}
      <ConfirmDialog
        open={deleteOpen}
        title={T.deleteTitle}
        message={T.deleteMessage}
        confirmLabel={T.deleteConfirm}
        variant="destructive"
        loading={deleting}
        error={deleteError ?? undefined}
        onConfirm={() => void confirmDelete()}
        onClose={() => setDeleteOpen(false)}
      />
    </div>
  );
}
