import { ChevronRight } from "lucide-react";
import Link from "next/link";
import { cn, formatCurrency, ownEntry } from "@/shared/format";
import type { Product } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Badge, CUT_CELL_TEXT, type DataTableColumn } from "@/ui";
import { PRODUCT_LIST_TEXTS as T } from "../list-texts";
import { isLowStock, knownCost, lacksNcm, PRODUCT_TYPE_LABELS, stockLabel, tracksStock } from "../rules";
import { ProductImagePlaceholder } from "./ProductImagePlaceholder";

function Thumbnail({ product }: { product: Product }) {
  const first = product.images[0];
  if (!first) return <ProductImagePlaceholder size="sm" />;
  return <img src={first.url} alt="" className="size-8 rounded-md object-cover" />;
}

function StockCell({ product }: { product: Product }) {
  const tone = isLowStock(product) ? "text-status-rejected" : tracksStock(product) ? "text-foreground" : "text-muted";
  return <span className={cn("font-semibold", tone)}>{stockLabel(product)}</span>;
}

function StatusCell({ product }: { product: Product }) {
  return (
    <div className="flex flex-wrap items-center gap-1">
      <Badge variant={product.active ? "success" : "muted"}>{product.active ? T.statusActive : T.statusInactive}</Badge>
      {lacksNcm(product) && (
        <Badge variant="warning" title={T.fiscalTip}>
          {T.fiscalPill}
        </Badge>
      )}
    </div>
  );
}

// The cost column exists only for those who may see costs.
export function productColumns(showCost: boolean): DataTableColumn<Product>[] {
  const columns: (DataTableColumn<Product> | false)[] = [
    { key: "image", label: "", hiddenLabel: T.columnImage, render: (p) => <Thumbnail product={p} /> },
    {
      key: "name",
      label: T.columnProduct,
      render: (p) => (
        <Link href={routes.products.detail(p.id)} className={cn(CUT_CELL_TEXT, "font-medium hover:underline")} title={p.name}>
          {p.name}
        </Link>
      ),
    },
    { key: "type", label: T.columnType, render: (p) => <Badge variant="secondary">{ownEntry(PRODUCT_TYPE_LABELS, p.type) ?? p.type}</Badge> },
    { key: "sku", label: T.columnSku, render: (p) => p.sku || T.none },
    { key: "category", label: T.columnCategory, render: (p) => (p.category ? <span className={CUT_CELL_TEXT} title={p.category}>{p.category}</span> : T.none) },
    showCost && {
      key: "cost",
      label: T.columnCost,
      align: "right",
      render: (p) => {
        const cost = knownCost(p);
        return cost === null ? T.none : formatCurrency(cost);
      },
    },
    { key: "price", label: T.columnPrice, align: "right", render: (p) => formatCurrency(p.price) },
    { key: "stock", label: T.columnStock, align: "right", render: (p) => <StockCell product={p} /> },
    { key: "status", label: T.columnStatus, render: (p) => <StatusCell product={p} /> },
    {
      key: "open",
      label: "",
      align: "right",
      render: (p) => (
        <Link href={routes.products.detail(p.id)} aria-label={T.openProduct} className="inline-flex p-1 text-muted-fg hover:text-foreground">
          <ChevronRight className="size-4" aria-hidden />
        </Link>
      ),
    },
  ];
  return columns.filter((column): column is DataTableColumn<Product> => Boolean(column));
}
