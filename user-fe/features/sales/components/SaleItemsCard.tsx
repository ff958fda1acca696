import { formatCurrency, formatQuantity, shownLineTotal } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, LinesTable, UI_TEXTS } from "@/ui";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import type { SaleDetailItem } from "@/shared/records/sale";

function unitProperties(item: SaleDetailItem): string | null {
  const values = item.productItem?.attributeValues ?? [];
  if (values.length === 0) return null;
  return values.map((entry) => entry.attribute.name + ": " + (entry.value || T.none)).join(" · ");
}

const lineTotal = (item: SaleDetailItem) => shownLineTotal(item.quantity, item.unitPrice);

export function SaleItemsCard({ items, onPrintWarranty }: { items: SaleDetailItem[]; onPrintWarranty: (item: SaleDetailItem) => void }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.itemsCard}</CardTitle>
      </CardHeader>
      <CardContent>
        <LinesTable
          empty={items.length === 0}
          emptyMessage={T.noItems}
          head={
            <tr className="border-b border-border text-left text-muted">
              <th className="py-2">{T.product}</th>
              <th className="py-2 text-right">{T.quantity}</th>
              <th className="py-2 text-right">{T.unitPrice}</th>
              <th className="py-2 text-right">{T.lineTotal}</th>
              <th className="py-2"><span className="sr-only">{UI_TEXTS.actionsColumn}</span></th>
            </tr>
          }
        >
          {items.map((item) => {
            const properties = unitProperties(item);
            return (
              <tr key={item.id} className="border-b border-border last:border-0">
                <td className="py-2">
                  <div>{item.productName}</div>
                  {properties && <div className="text-xs text-muted">{properties}</div>}
                </td>
                <td className="py-2 text-right">{formatQuantity(item.quantity)}</td>
                <td className="py-2 text-right">{formatCurrency(item.unitPrice)}</td>
                <td className="py-2 text-right">{formatCurrency(lineTotal(item))}</td>
                <td className="py-2 text-right">
                  {item.product?.warrantyAvailable && (
                    <Button variant="secondary" size="sm" onClick={() => onPrintWarranty(item)}>
                      {T.printWarranty}
                    </Button>
                  )}
                </td>
              </tr>
            );
          })}
        </LinesTable>
      </CardContent>
    </Card>
  );
}
