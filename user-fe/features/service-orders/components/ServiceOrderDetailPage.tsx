"use client";

import Link from "next/link";
import { useRouter, useSearchParams } from "next/navigation";
import { useState } from "react";
import { useSubmissionKey } from "@/shared/api";
import { whatsappChatUrl } from "@/shared/format";
import { platform } from "@/shared/platform";
import { QuoteDocument, usePrint } from "@/shared/printing";
import { routes } from "@/shared/routes";
import { PERMISSIONS, useNfseEnabled, usePermissions } from "@/shared/store-context";
import { Button, ConfirmDialog, LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { serviceOrdersApi } from "../api";
import { useServiceOrderPage } from "../hooks/useServiceOrderPage";
import type { ServiceOrderItem, ServiceOrderPaymentMethod, ServiceOrderStatus } from "../records";
import {
  assetNoun,
  buildServiceOrderMessage,
  consumePartRequest,
  itemsWith,
  itemsWithout,
  orderActions,
  printDateLine,
  printedOrder,
  statusNotice,
  type StatusButton,
} from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { AddLineDialog } from "./AddLineDialog";
import { BillDialog } from "./BillDialog";
import { ConsumeMaterialDialog } from "./ConsumeMaterialDialog";
import { ConsumePartDialog } from "./ConsumePartDialog";
import { PlannedRealisedCard } from "./PlannedRealisedCard";
import { ServiceOrderActions } from "./ServiceOrderActions";
import { ServiceOrderItemsCard } from "./ServiceOrderItemsCard";
import { ServiceOrderSummaryCard } from "./ServiceOrderSummaryCard";

type DialogName = "consume-part" | "consume-material" | "add-line" | "bill" | "confirm-status";

export function ServiceOrderDetailPage() {
  const router = useRouter();
  const page = useServiceOrderPage(useSearchParams().get("id"));
  const print = usePrint();
  const nfseEnabled = useNfseEnabled();
  const showCost = usePermissions().hasPermission(PERMISSIONS.VIEW_COST);
  const [partLine, setPartLine] = useState<ServiceOrderItem | null>(null);
  const [confirmTarget, setConfirmTarget] = useState<StatusButton | null>(null);
  // The key of the write that moves stock or money. It belongs to the request, not to an opening
  // of its dialog: the same request after a lost answer, even from the dialog opened again, goes
  // under the same key; a changed request gets a new one.
  const submission = useSubmissionKey();

  const { order, company, busy, dialog, dialogError, run } = page;
  const open = (name: DialogName) => page.openDialog(name);
  const close = () => page.openDialog(null);

  if (page.load === "loading") return <LoadingState label={T.loadLabel} />;
  if (page.load === "failed" || !order) {
    return (
      <div>
        <PageHeader title={T.detailTitle} />
        <LoadErrorAlert label={T.loadLabel} onRetry={() => router.push(routes.serviceOrders.list)} retryLabel={T.backToList} />
      </div>
    );
  }

  const actions = orderActions(order);
  const noun = assetNoun(company?.assetConfig?.nounSingular);
  const key = (request: unknown) => ({ idempotencyKey: submission.keyFor([order.id, request]) });
  const consume = (request: Parameters<typeof serviceOrdersApi.consumeServiceOrderItem>[1], notice: string) =>
    void run(() => serviceOrdersApi.consumeServiceOrderItem(order.id, request, key(request)), { notice, fromDialog: true, submission });
  const bill = (method: ServiceOrderPaymentMethod) => {
    const payments = [{ method, amount: order.total }];
    void run(() => serviceOrdersApi.billServiceOrder(order.id, payments, key(["bill", payments])), { notice: T.billed, fromDialog: true, submission });
  };

  const changeStatus = (status: ServiceOrderStatus, fromDialog: boolean) =>
    void run(() => serviceOrdersApi.setServiceOrderStatus(order.id, status), { notice: statusNotice(status), fromDialog });
  const askStatus = (button: StatusButton) => {
    if (!button.confirm) return changeStatus(button.status, false);
    setConfirmTarget(button);
    page.openDialog("confirm-status");
  };

  const printOrder = () =>
    print(
      <QuoteDocument
        quote={printedOrder(order, noun)}
        company={company}
        customer={order.customer}
        heading={T.printHeading}
        dateLine={printDateLine(order)}
        signatureNote={T.signatureNote}
      />,
      { paper: "a4" },
    );
  const sendWhatsapp = () => void platform.openExternal(whatsappChatUrl(order.customer?.phone, buildServiceOrderMessage(order, company?.tradeName)));

  return (
    <div>
      <Link href={routes.serviceOrders.list} className="mb-2 inline-block text-sm text-muted hover:underline">
        ← {T.backLink}
      </Link>
      <PageHeader
        title={T.titleOf(order.number)}
        actions={
          <>
            <Button variant="secondary" onClick={printOrder}>
              {T.print}
            </Button>
            <Button variant="secondary" onClick={sendWhatsapp}>
              {T.whatsapp}
            </Button>
          </>
        }
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <ServiceOrderItemsCard
            items={order.items}
            editable={actions.editable}
            busy={busy}
            onAddLine={() => open("add-line")}
            onConsumeMaterial={() => open("consume-material")}
            onConsumePart={(item) => {
              setPartLine(item);
              open("consume-part");
            }}
            onRemove={(item) => void run(() => serviceOrdersApi.updateServiceOrderItems(order.id, { items: itemsWithout(order, item.id) }), { notice: T.lineRemoved })}
          />
          <PlannedRealisedCard order={order} />
        </div>
        <div className="space-y-4">
          <ServiceOrderSummaryCard order={order} noun={noun} nfseEnabled={nfseEnabled} pageError={page.pageError}>
            <ServiceOrderActions actions={actions} busy={busy} onBill={() => open("bill")} onStatus={askStatus} />
          </ServiceOrderSummaryCard>
          {order.notes && (
            <section className="rounded-[var(--radius)] border border-border bg-surface p-4">
              <h2 className="mb-2 text-sm font-semibold">{T.notesCard}</h2>
              <p className="whitespace-pre-line text-sm">{order.notes}</p>
            </section>
          )}
        </div>
      </div>

      {dialog === "consume-part" && (
        <ConsumePartDialog
          key={partLine?.id}
          item={partLine}
          busy={busy}
          error={dialogError}
          onClose={close}
          onConfirm={(quantity, cost) =>
            partLine && consume(consumePartRequest(partLine.id, quantity, cost), T.partConsumed)
          }
        />
      )}
      {dialog === "consume-material" && (
        <ConsumeMaterialDialog
          open
          busy={busy}
          error={dialogError}
          showCost={showCost}
          onClose={close}
          onConfirm={(choice) => consume(choice, T.materialConsumed)}
        />
      )}
      {dialog === "add-line" && (
        <AddLineDialog
          open
          busy={busy}
          error={dialogError}
          showCost={showCost}
          onClose={close}
          onConfirm={(line) => void run(() => serviceOrdersApi.updateServiceOrderItems(order.id, { items: itemsWith(order, line) }), { notice: T.lineAdded, fromDialog: true })}
        />
      )}
      {dialog === "bill" && (
        <BillDialog
          open
          total={order.total}
          nfseEnabled={nfseEnabled}
          busy={busy}
          error={dialogError}
          onClose={close}
          onConfirm={bill}
        />
      )}
      {confirmTarget && (
        <ConfirmDialog
          open={dialog === "confirm-status"}
          title={confirmTarget.label}
          confirmLabel={confirmTarget.label}
          message={confirmTarget.confirm}
          variant={confirmTarget.status === "cancelada" ? "destructive" : "default"}
          loading={busy}
          error={dialogError}
          onConfirm={() => changeStatus(confirmTarget.status, true)}
          onClose={close}
        />
      )}
    </div>
  );
}
