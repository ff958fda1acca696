"use client";

import { Minus, Plus, Trash2 } from "lucide-react";
import type { ReactNode } from "react";
import { formatCurrency, formatDocument, formatQuantity, fromCents } from "@/shared/format";
import { Badge, Button } from "@/ui";
import { hasRoomForOneMore, lineTotalCents, type CartItem } from "../cart";
import type { POSContextValue } from "../POSProvider";
import { customerInitials, discountPercentBadge } from "../rules";
import { POS_TEXTS } from "../texts";

export interface PosCartPanelProps {
  pos: POSContextValue;
  sellerSlot: ReactNode;
  canDiscount: boolean;
  canCancel: boolean;
  onIdentify: () => void;
  onDiscount: () => void;
  onCheckout: () => void;
  onCancel: () => void;
}

function CartLine({ item, items, pos }: { item: CartItem; items: CartItem[]; pos: POSContextValue }) {
  const price = formatCurrency(item.unitPrice);
  if (item.itemId) {
    return (
      <li className="flex items-start justify-between gap-2 py-2">
        <div className="min-w-0">
          <p className="truncate text-sm font-medium">{item.product.name}</p>
          <p className="text-xs text-muted">{`SKU ${item.product.sku} · ${price}`}</p>
          <p className="text-xs text-muted">{POS_TEXTS.unitSelected}</p>
        </div>
        <div className="flex items-center gap-1">
          <span className="text-sm font-medium tabular-nums">{price}</span>
          <Button variant="ghost" size="icon" aria-label={POS_TEXTS.removeLine} disabled={pos.cartHeldAsRecorded} onClick={() => pos.removeItem(item.product.id, item.itemId)}>
            <Trash2 aria-hidden="true" />
          </Button>
        </div>
      </li>
    );
  }
  return (
    <li className="flex items-start justify-between gap-2 py-2">
      <div className="min-w-0">
        <p className="truncate text-sm font-medium">{item.product.name}</p>
        <p className="text-xs text-muted">{`SKU ${item.product.sku} · ${price} un`}</p>
      </div>
      <div className="flex items-center gap-1">
        <Button variant="secondary" size="icon" aria-label={POS_TEXTS.decrease} disabled={pos.cartHeldAsRecorded} onClick={() => pos.updateQuantity(item.product.id, item.quantity - 1)}>
          <Minus aria-hidden="true" />
        </Button>
        <span aria-label={POS_TEXTS.quantity} className="w-8 text-center text-sm tabular-nums">
          {formatQuantity(item.quantity)}
        </span>
        <Button
          variant="secondary"
          size="icon"
          aria-label={POS_TEXTS.increase}
          disabled={pos.cartHeldAsRecorded || !hasRoomForOneMore(items, item.product)}
          onClick={() => pos.updateQuantity(item.product.id, item.quantity + 1)}
        >
          <Plus aria-hidden="true" />
        </Button>
        <span className="w-20 text-right text-sm font-medium tabular-nums">{formatCurrency(fromCents(lineTotalCents(item)))}</span>
      </div>
    </li>
  );
}

export function PosCartPanel({ pos, sellerSlot, canDiscount, canCancel, onIdentify, onDiscount, onCheckout, onCancel }: PosCartPanelProps) {
  const empty = pos.items.length === 0;
  const customer = pos.customer;
  return (
    <aside aria-label={POS_TEXTS.cart} className="flex w-full flex-col rounded-[var(--radius-lg)] border border-border bg-surface lg:min-h-0 lg:w-[420px] lg:shrink-0">
      <header className="flex items-center gap-2 border-b border-border px-4 py-3">
        <h2 className="text-base font-semibold">{POS_TEXTS.cart}</h2>
        {!empty && <Badge>{pos.itemCount.toLocaleString("pt-BR")}</Badge>}
      </header>
      <div className="space-y-3 border-b border-border px-4 py-3">
        {customer ? (
          <div className="flex items-center gap-3">
            <span className="flex size-9 items-center justify-center rounded-full bg-primary-soft text-sm font-semibold text-primary">
              {customerInitials(customer.name)}
            </span>
            <div className="min-w-0 flex-1">
              <p className="truncate text-sm font-medium">{customer.name}</p>
              {customer.document && <p className="text-xs text-muted">{formatDocument(customer.document, customer.type)}</p>}
            </div>
            <Button variant="ghost" size="sm" disabled={pos.cartHeldAsRecorded} onClick={() => pos.setCustomer(null)}>
              {POS_TEXTS.changeCustomer}
            </Button>
          </div>
        ) : (
          <Button variant="secondary" className="w-full" disabled={empty || pos.cartHeldAsRecorded} onClick={onIdentify}>
            {POS_TEXTS.identifyCustomer}
          </Button>
        )}
        {sellerSlot}
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-4">
        {empty ? (
          <div className="py-10 text-center">
            <p className="text-sm font-medium">{POS_TEXTS.emptyCart}</p>
            <p className="text-xs text-muted">{POS_TEXTS.emptyCartHint}</p>
          </div>
        ) : (
          <ul className="divide-y divide-border">
            {pos.items.map((item) => (
              <CartLine key={item.itemId ?? item.product.id} item={item} items={pos.items} pos={pos} />
            ))}
          </ul>
        )}
      </div>
      <footer className="space-y-3 border-t border-border px-4 py-3">
        <div className="flex justify-between text-sm">
          <span>{POS_TEXTS.subtotal}</span>
          <span className="tabular-nums">{formatCurrency(pos.subtotal)}</span>
        </div>
        <div className="flex items-center justify-between text-sm">
          <span>{POS_TEXTS.discount}</span>
          <span className="flex items-center gap-2">
            {pos.discount > 0 && (
              <>
                <span className="tabular-nums">{"−" + formatCurrency(pos.discount)}</span>
                <Badge variant="secondary">{discountPercentBadge(pos.discount, pos.subtotal)}</Badge>
              </>
            )}
            <Button
              variant="link"
              size="sm"
              disabled={empty || !canDiscount || pos.cartHeldAsRecorded}
              title={!canDiscount ? POS_TEXTS.noDiscountPermission : undefined}
              onClick={onDiscount}
            >
              {pos.discount > 0 ? POS_TEXTS.editDiscount : POS_TEXTS.addDiscount}
            </Button>
          </span>
        </div>
        <div className="flex items-baseline justify-between">
          <span className="text-base font-semibold">{POS_TEXTS.total}</span>
          <span className="text-2xl font-bold tabular-nums">{formatCurrency(pos.total)}</span>
        </div>
        <Button size="lg" className="w-full" disabled={empty} onClick={onCheckout}>
          {POS_TEXTS.checkout}
        </Button>
        <Button
          variant="ghost"
          className="w-full"
          disabled={empty || !canCancel}
          title={!canCancel ? POS_TEXTS.noCancelPermission : undefined}
          onClick={onCancel}
        >
          {POS_TEXTS.cancelSale}
        </Button>
      </footer>
    </aside>
  );
}
