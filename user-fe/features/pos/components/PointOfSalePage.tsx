"use client";

import { useRouter } from "next/navigation";
import { Suspense, useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type SyntheticEvent } from "react";
import type { Product, ProductItem } from "@/shared/records";
import { useOfflineSync, type SellerOption } from "@/shared/offline";
// The printing modules by name: the printing index would bring the receipt builders and layout
// into the counter's first load, and those load with the first finished sale.
import { WarrantyTerm } from "@/shared/printing/components/WarrantyTerm";
import { usePrinterSettings } from "@/shared/printing/printer-settings";
import { usePrint } from "@/shared/printing/provider";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { CounterCashRegisterPanel, useCounterCashRegister } from "@/features/cash-register";
import { PageHeader } from "@/ui";
import { useReceiptCompany } from "@/shared/printing/useReceiptCompany";
import { posApi } from "../api";
import { isOutOfStock, isSerialized, tracksStock, type CartItem } from "../cart";
import { useCounterAccess } from "../hooks/useCounterAccess";
import { hasModifier, isTypingTarget, useCounterKeys, type CounterKey } from "../hooks/useCounterKeys";
import { escapeTargetFrom } from "../hooks/scanner-escape";
import { useFiscalOffer } from "../hooks/useFiscalOffer";
import { usePaymentForm } from "../hooks/usePaymentForm";
import { useSalePrinting } from "../hooks/useSalePrinting";
import { useSaleDocument } from "../hooks/useSaleDocument";
import { useSaleRecording } from "../hooks/useSaleRecording";
import { useScannerMode } from "../hooks/useScannerMode";
import { usePOS } from "../POSProvider";
import { isPrivilegedRole, reconcileDiscount, scanOutcome, sellerDiscountLimit, willEmitNfce } from "../rules";
import { POS_TEXTS } from "../texts";
import { CancelSaleDialog, DiscountDialog, IdentifyCustomerDialog, NfcePendingDialog, PaymentDialog, SaleCompleteView, SaleErrorDialog, UnitPickerDialog } from "./counter-dialogs";
import { CounterSearch, type CounterSearchHandle, type ScanAnswer } from "./CounterSearch";
import { PosCartPanel } from "./PosCartPanel";
import type { ScanFeedback } from "./PosSearchBar";
import { RecoveredCartBanner } from "./RecoveredCartBanner";
import { RecordedSaleBanner } from "./RecordedSaleBanner";
import { HeldCartBanner } from "./HeldCartBanner";
import { recordedSaleToShow } from "../recorded-sale";
import { SellerSelect } from "./SellerSelect";

export type PosView = "none" | "customer" | "discount" | "payment" | "cancel-confirm" | "unit-search" | "danfe" | "pending" | "rejection";

export function PointOfSalePage() {
  const router = useRouter();
  const pos = usePOS();
  const offline = useOfflineSync();
  const { catalog, register } = offline;
  const { user } = useAuth();
  const toast = useToast();
  const can = useCounterAccess();
  const fiscal = useFiscalOffer();
  const receipt = useReceiptCompany();
  const { settings: printerSettings } = usePrinterSettings();
  const print = usePrint();
  const [scannerMode, setScannerMode] = useScannerMode();
  const [view, setView] = useState<PosView>("none");
  const [unitProduct, setUnitProduct] = useState<Product | null>(null);
  const [sellers, setSellers] = useState<SellerOption[]>([]);
  const [emitNfce, setEmitNfce] = useState(false);
  const searchRef = useRef<HTMLInputElement>(null);
  const counterSearch = useRef<CounterSearchHandle>(null);
  const payment = usePaymentForm();

  const canDiscount = can("apply_discount");
  const canCancel = can("cancel_sale");
  const canOperate = can("cash_register_operate");
  const canView = can("cash_register_view");
  const privileged = isPrivilegedRole(user?.role);

  useEffect(() => {
    catalog.sellers().then(setSellers, () => setSellers([]));
  }, [catalog]);
  useEffect(() => setEmitNfce(fiscal.ready), [fiscal.ready]);

  const cash = useCounterCashRegister({
    register,
    canOperate,
    canView,
    outboxEmpty: offline.queue.pending === 0,
    notify: toast,
  });
  const recording = useSaleRecording({ offline, draft: pos.saleDraft, onRecorded: pos.clearCart, onRegisterRefused: cash.afterRefusedSale });

  // A discount given earlier is checked again whenever the cart or the seller changes.
  const limit = sellerDiscountLimit(sellers, pos.sellerUserId, user?.id);
  useEffect(() => {
    const kept = reconcileDiscount(pos.discount, pos.subtotal, limit, privileged);
    if (kept !== pos.discount) pos.setDiscount(kept);
  }, [pos, limit, privileged]);

  const focusSearch = useCallback(() => {
    const input = searchRef.current;
    if (!input) return;
    input.focus();
    input.select();
  }, []);

  // A new sale starts at the search box, scanner or not.
  const searchAfterSale = useRef(false);
  useEffect(() => {
    if (view !== "none" || unitProduct) return;
    if (scannerMode || searchAfterSale.current) focusSearch();
    searchAfterSale.current = false;
  }, [scannerMode, view, unitProduct, focusSearch]);

  // In scanner mode the next scan must land in the search box whenever no dialog is open: a click
  // on a cart button, the switch or a seller choice hands the focus back (the dialogs are portals,
  // outside this element, and keep theirs).
  // Escape took the keyboard out of the box (see scanner-escape.ts): Tab then moves freely until the
  // box has the focus again or the mouse is used.
  const keyboardAway = useRef(false);
  function reclaimFocus(event: SyntheticEvent<HTMLDivElement>) {
    if (!scannerMode || view !== "none" || unitProduct) return;
    const target = event.target;
    if (target === searchRef.current) keyboardAway.current = false;
    if (!(target instanceof HTMLElement) || !event.currentTarget.contains(target) || target === searchRef.current) return;
    if (event.type === "focus" && (isTypingTarget(target) || keyboardAway.current)) return;
    focusSearch();
  }
  function toggleScannerFocus(event: KeyboardEvent<HTMLDivElement>) {
    if (!scannerMode || view !== "none" || unitProduct || event.key !== "Escape" || hasModifier(event.nativeEvent)) return;
    const target = event.target;
    // Keys from the dialogs (portals, outside this element) are theirs.
    if (!(target instanceof Node) || !event.currentTarget.contains(target)) return;
    event.preventDefault();
    if (target !== searchRef.current) return focusSearch();
    const cartPanel = event.currentTarget.querySelector<HTMLElement>(`aside[aria-label="${POS_TEXTS.cart}"]`);
    const next = escapeTargetFrom(event.currentTarget, cartPanel);
    if (!next) return;
    keyboardAway.current = true;
    next.focus();
  }

  function openUnitPicker(product: Product) {
    setUnitProduct(product);
    setView("unit-search");
  }

  // Stable across renders, so the memoised grid is not redrawn at every keystroke.
  const latestAdd = useRef<(product: Product) => boolean>(() => false);
  const pickProduct = useCallback((product: Product) => void latestAdd.current(product), []);
  latestAdd.current = addProduct;
  const latestScan = useRef<(code: string) => Promise<ScanAnswer>>(scan);
  const scanCode = useCallback((code: string) => latestScan.current(code), []);
  latestScan.current = scan;

  function addProduct(product: Product): boolean {
    if (isOutOfStock(product)) return false;
    if (isSerialized(product)) {
      openUnitPicker(product);
      return true;
    }
    const added = tracksStock(product) ? pos.tryAddItem(product) : (pos.addItem(product), true);
    if (added && scannerMode) focusSearch();
    return added;
  }

  async function scan(code: string): Promise<ScanAnswer> {
    let found: Product | undefined;
    try {
      found = (await catalog.products(undefined, code))[0];
    } catch {
      focusSearch();
      return { feedback: { kind: "error", message: POS_TEXTS.lookupFailed }, clearSearch: false };
    }
    // Judged against the cart as it is now, when the lookup has answered.
    const outcome = scanOutcome(code, found, pos.items);
    if (outcome.kind === "pick-unit") {
      openUnitPicker(outcome.product);
      return { feedback: { kind: "success", message: outcome.message }, clearSearch: true };
    }
    focusSearch();
    if (outcome.kind !== "add") return { feedback: { kind: "error", message: outcome.message }, clearSearch: false };
    if (pos.cartHeldAsRecorded) return { feedback: { kind: "error", message: POS_TEXTS.heldAsRecordedScan }, clearSearch: false };
    const added = tracksStock(outcome.product) ? pos.tryAddItem(outcome.product) : (pos.addItem(outcome.product), true);
    return { feedback: added ? { kind: "success", message: outcome.message } : scanOutcomeAfterRace(outcome.product), clearSearch: added };
  }

  function scanOutcomeAfterRace(product: Product): ScanFeedback {
    return { kind: "error", message: POS_TEXTS.onlyInStock(product.name, Number(product.stock)) };
  }

  function pickUnit(product: Product, unit: ProductItem) {
    pos.addSerializedItem(product, unit);
    closeUnitPicker();
  }

  function closeUnitPicker() {
    setUnitProduct(null);
    setView("none");
  }

  const empty = pos.items.length === 0;
  useCounterKeys((key: CounterKey) => {
    if (empty || view !== "none") return;
    // A held cart changes only by being confirmed or put aside.
    if (key === "F2" && !pos.cartHeldAsRecorded) setView("customer");
    else if (key === "F3" && canDiscount && !pos.cartHeldAsRecorded) setView("discount");
    else if (key === "F4") setView("payment");
    else if (key === "F8" && canCancel) setView("cancel-confirm");
  });

  function closePayment() {
    payment.reset();
    setView("none");
  }

  const operatorName = user?.name || user?.email || "";
  function confirmSale(options?: { queueHere?: boolean }) {
    const payments = payment.payments(pos.total);
    void recording.confirm(
      {
        cart: { items: pos.items, customer: pos.customer, discount: pos.discount, sellerUserId: pos.sellerUserId },
        itemCount: pos.itemCount,
        subtotal: pos.subtotal,
        total: pos.total,
        payments,
        cashReceived: payment.cashReceived,
        emitNfce: willEmitNfce(fiscal, emitNfce),
        cashSessionId: cash.current?.session?.id ?? null,
        operator: operatorName,
      },
      options,
    );
  }

  // Leaving the payment view once the recording answered: the result decides what comes next.
  useEffect(() => {
    if (recording.resultView) setView(recording.resultView);
  }, [recording.resultView]);
  useEffect(() => {
    if (recording.failure) setView("rejection");
  }, [recording.failure]);

  const finished = recording.finished;
  const document = useSaleDocument(finished, receipt.company, receipt.fallbackName, receipt.paper);
  const printing = useSalePrinting({
    finished,
    showing: view === "danfe",
    settings: printerSettings,
    document,
    printThroughDialog: (printed) =>
      void import("@/shared/printing/components/PrintDocumentView").then(({ PrintDocumentView }) =>
        print(<PrintDocumentView document={printed} />, { paper: printed.paper }),
      ),
  });

  function newSale() {
    if (offline.active) void offline.syncNow();
    // The sale on screen has been seen: a restart does not tell it again.
    pos.dismissRecordedSale();
    searchAfterSale.current = true;
    pos.clearCart();
    printing.resetPrint();
    recording.reset();
    payment.startOver();
    setView("none");
    counterSearch.current?.startOver();
  }

  const preparing = offline.active && !offline.ready;
  const sale = recording.finished;
  const recordedSale = useMemo(() => (pos.recordedSale ? recordedSaleToShow(pos.recordedSale, operatorName) : null), [pos.recordedSale, operatorName]);
  return (
    // On a wide screen the counter fills the window's height and only the product grid and the
    // cart's lines scroll: the total and the pay button stay in view however long the cart grows.
    <div
      className="space-y-4 lg:flex lg:h-full lg:flex-col"
      onFocus={reclaimFocus}
      onChange={reclaimFocus}
      onKeyDown={toggleScannerFocus}
      onPointerDown={() => (keyboardAway.current = false)}
    >
      <PageHeader title={POS_TEXTS.pageTitle} />
      {preparing && (
        <p role="status" className="text-sm text-muted">
          {POS_TEXTS.preparing}
          {offline.progress ? POS_TEXTS.preparingProgress(offline.progress.finished, offline.progress.total) : ""}
          {POS_TEXTS.preparingTail}
        </p>
      )}
      <CounterCashRegisterPanel cash={cash} register={register} canOperate={canOperate} canView={canView} />
      {recordedSale && empty && !sale && (
        <RecordedSaleBanner sale={recordedSale} onShow={() => recording.showRecorded(recordedSale)} onDismiss={pos.dismissRecordedSale} />
      )}
      {pos.cartHeldAsRecorded && !empty && <HeldCartBanner onPutAside={pos.clearCart} />}
      {pos.recoveredCart && empty && <RecoveredCartBanner draft={pos.recoveredCart} maybeRecorded={pos.recoveredMaybeRecorded} onRestore={pos.restoreCart} onDiscard={pos.discardCart} />}
      <div className="flex flex-col gap-4 lg:min-h-0 lg:flex-1 lg:flex-row">
        <div className="min-w-0 flex-1 space-y-4 lg:flex lg:min-h-0 lg:flex-col">
          <CounterSearch
            handle={counterSearch}
            catalog={catalog}
            settling={offline.settling}
            inputRef={searchRef}
            scannerMode={scannerMode}
            onScannerModeChange={setScannerMode}
            onPick={pickProduct}
            onScan={scanCode}
          />
        </div>
        <PosCartPanel
          pos={pos}
          canDiscount={canDiscount}
          canCancel={canCancel}
          sellerSlot={
            <SellerSelect
              id="pos-seller"
              value={pos.sellerUserId}
              onChange={pos.setSellerUserId}
              sellers={sellers}
              currentUser={user ? { id: user.id, name: user.name } : null}
              disabled={!can("change_seller") || pos.cartHeldAsRecorded}
            />
          }
          onIdentify={() => setView("customer")}
          onDiscount={() => setView("discount")}
          onCheckout={() => setView("payment")}
          onCancel={() => setView("cancel-confirm")}
        />
      </div>

      {/* Closed dialogs show nothing, so nothing shows while their code arrives. */}
      <Suspense fallback={null}>
        <UnitPickerDialog product={view === "unit-search" ? unitProduct : null} catalog={catalog} onPick={pickUnit} onClose={closeUnitPicker} />
        <IdentifyCustomerDialog
          open={view === "customer"}
          catalog={catalog}
          createCustomer={catalog.local ? offline.recordCustomer : posApi.createCustomer}
          onChoose={(customer) => {
            pos.setCustomer(customer);
            setView("none");
          }}
          onClose={() => setView("none")}
        />
        <DiscountDialog
          open={view === "discount"}
          subtotal={pos.subtotal}
          discount={pos.discount}
          limit={limit}
          privileged={privileged}
          canApply={canDiscount}
          onApply={(discount) => {
            pos.setDiscount(discount);
            setView("none");
          }}
          onClose={() => setView("none")}
        />
        <CancelSaleDialog
          open={view === "cancel-confirm"}
          itemCount={pos.itemCount}
          canCancel={canCancel}
          onConfirm={() => {
            pos.clearCart();
            setView("none");
          }}
          onClose={() => setView("none")}
        />
        <PaymentDialog
          open={view === "payment"}
          total={pos.total}
          form={payment}
          fiscal={fiscal}
          emitNfce={emitNfce}
          onEmitNfceChange={setEmitNfce}
          saving={recording.saving}
          keeping={recording.keeping}
          onConfirm={() => confirmSale()}
          onClose={closePayment}
        />
        {sale && (
          <NfcePendingDialog open={view === "pending"} consulting={recording.retrying} error={recording.retryError} onConsult={recording.retryNfce} onContinue={newSale} />
        )}
        {sale && view === "rejection" && !recording.failure && (
          <SaleErrorDialog open result={sale.result} retryError={recording.retryError} retrying={recording.retrying} onRetry={recording.retryNfce} onContinue={newSale} />
        )}
        {recording.failure && (
          <SaleErrorDialog
            open={view === "rejection"}
            message={recording.failure.message}
            maybeRecorded={recording.failure.maybeRecorded}
            onRetry={() => {
              recording.dismissFailure();
              setView("payment");
            }}
            onBack={() => {
              recording.dismissFailure();
              closePayment();
            }}
            onQueueHere={
              recording.canQueueHere
                ? () => {
                    recording.dismissFailure();
                    setView("payment");
                    confirmSale({ queueHere: true });
                  }
                : undefined
            }
          />
        )}
        {sale && document && view === "danfe" && (
          <SaleCompleteView
            finished={sale}
            document={document}
            printState={printing.state}
            direct={printing.direct}
            onPrint={() => void printing.printNow()}
            onPrintWarranty={(item: CartItem) =>
              print(
                <WarrantyTerm
                  productName={item.product.name}
                  warrantyMonths={item.product.warrantyMonths ?? null}
                  customProperties={(item.product.customProperties ?? []).map((property) => ({
                    attributeId: property.attributeId,
                    name: property.name ?? "",
                    value: property.value,
                  }))}
                  itemAttributeValues={item.itemAttributeValues ?? []}
                  customer={sale.cart.customer}
                  companyName={receipt.fallbackName}
                  companyDocument={receipt.document}
                  purchaseDate={sale.result.sale.date || new Date()}
                />,
                { paper: "a4" },
              )
            }
            onNewSale={newSale}
            onBackToDashboard={() => {
              newSale();
              router.push("/dashboard");
            }}
          />
        )}
      </Suspense>
    </div>
  );
}
